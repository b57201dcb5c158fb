/*
 * Declares a condition that answers from a cached flag, updated when a throw starts or finishes.
 */
#pragma once
#include "interface/PlayerSystemConditionBase.h"
#include "platform/core/Event.h"

namespace tw {

class DrownedPuller;

// Reached while the lifeguard throws its carried swimmers ashore.
class PlayerThrowingProcessCondition : public PlayerSystemConditionBase {
 public:
  // Static, so every instance shares one puller; a later ResolveSystem that finds the player sets
  // it again for all.
  static inline StaticValue<Ref<DrownedPuller>> _drownedPuller;

  bool IsReached() const override { return _isThrowingNow; }

 protected:
  void SetIsReached(bool value) override;
  void ResolveSystem() override;
  void Subscribe() override;
  void UnSubscribe() override;

 private:
  void Refresh();
  bool _isThrowingNow = false;
  Subscriptions subscriptions_;
};

}  // namespace tw
