#pragma once
#include "core/BaseCondition.h"
#include "platform/core/Event.h"
#include "platform/core/StaticValue.h"

namespace tw {

// Reached while the speed booster runs. Until the boosters exist in the game it answers false:
// the booster, when it comes, sets `boosterIsActive` and raises `BoosterChanged` on every amount
// change and when it is switched off.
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
};

}  // namespace tw
