#pragma once
#include <vector>

#include "core/BaseCondition.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

// Reached while at least one of its conditions is (an empty list: never). Raises of the
// conditions are passed on as raises of this one.
class ConditionOr : public BaseCondition {
 public:
  std::vector<Ref<BaseCondition>> _conditions;

  bool IsReached() const override;

  void Start() override;
  void OnDestroy() override;

 protected:
  void SetIsReached(bool) override { RaiseConditionChanged(); }

 private:
  Subscriptions forward_;
};

}  // namespace tw
