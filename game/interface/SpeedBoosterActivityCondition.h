#pragma once
#include "core/BaseCondition.h"
#include "platform/core/Event.h"
#include "platform/core/StaticValue.h"

namespace tw {

// Reached while the speed booster runs: the scene's PlayerSpeedUpBooster when there is one (its
// amount changes at a cast, it is disabled when it runs out), else `boosterIsActive` and
// `BoosterChanged`, which a scene without the booster may still drive.
class SpeedBoosterActivityCondition : public BaseCondition {
 public:
  static inline StaticValue<bool (*)()> boosterIsActive{nullptr};
  static inline StaticEvent<> BoosterChanged;

  bool IsReached() const override;

  void Start() override;
  void OnDestroy() override;

 protected:
  void SetIsReached(bool) override { RaiseConditionChanged(); }

 private:
  Subscription subscription_;
  Subscription amountChanged_;
  Subscription boosterDisabled_;
};

}  // namespace tw
