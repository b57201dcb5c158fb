#pragma once
#include "core/BaseCondition.h"
#include "platform/core/Event.h"

namespace tw {

// Reached while the carried stack holds as many as the lifeguard can carry, or more.
class FullCapacityCondition : public BaseCondition {
 public:
  bool IsReached() const override;

  void Start() override;
  void OnDestroy() override;

 protected:
  void SetIsReached(bool) override { RaiseConditionChanged(); }

 private:
  Subscription subscription_;
};

}  // namespace tw
