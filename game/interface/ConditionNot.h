#pragma once
#include "core/BaseCondition.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

// Reached while its one condition is not. A raise of that condition is passed on as a raise of
// this one, so whoever listens here hears every change below.
class ConditionNot : public BaseCondition {
 public:
  Ref<BaseCondition> _condition;

  bool IsReached() const override;

  void Start() override;
  void OnDestroy() override;

 protected:
  void SetIsReached(bool) override { RaiseConditionChanged(); }

 private:
  Subscription forward_;
};

}  // namespace tw
