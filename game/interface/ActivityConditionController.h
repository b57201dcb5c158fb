#pragma once
#include <vector>

#include "core/BaseCondition.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

// Switches its own object (when `_activeSelf`) and a list of components on or off by combining
// its conditions with one operator. It re-evaluates on every raise of any condition, and once
// whenever it is enabled. Its subscriptions outlive a deactivation of its own object, so an
// object it has switched off comes back at the next raise that answers true.
class ActivityConditionController : public Component {
 public:
  enum class Operator : int32_t { AND = 0, OR = 1, NOT = 2 };

  bool _activeSelf = false;
  std::vector<Ref<Component>> _components;
  std::vector<Ref<BaseCondition>> _conditions;
  Operator _operator = Operator::AND;

  // AND: every condition reached (empty: true); OR: at least one (empty: false); NOT: none (empty: true).
  bool IsAcive() const;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void EvaluateAndApply();
  Subscriptions subscriptions_;
};

}  // namespace tw
