#pragma once
#include "core/BaseCondition.h"
#include "platform/core/Event.h"

namespace tw {

// Reached while at least one menu is open. Raises only when that answer changes.
class MenuOpenedCondition : public BaseCondition {
 public:
  bool IsReached() const override { return _isReached; }

  void Start() override;
  void OnDestroy() override;

 protected:
  void SetIsReached(bool value) override;

 private:
  void Refresh();
  bool _isReached = false;
  Subscriptions subscriptions_;
};

}  // namespace tw
