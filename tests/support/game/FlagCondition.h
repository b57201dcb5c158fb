#pragma once
#include "core/BaseCondition.h"

namespace tw::testing {

// A condition a test sets by hand. `reached` may be set before the object wakes to start it
// reached without telling anyone; Set() tells its listeners.
class FlagCondition : public BaseCondition {
 public:
  bool reached = false;

  bool IsReached() const override { return reached; }
  void Set(bool value) { SetIsReached(value); }

 protected:
  void SetIsReached(bool value) override {
    reached = value;
    RaiseConditionChanged();
  }
};

}  // namespace tw::testing
