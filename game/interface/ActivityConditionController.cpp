/*
 * Combines a list of conditions with one operator and switches this object, a list of components,
 * or both by the result. It evaluates on enabling and whenever a condition reports a change.
 */
#include "interface/ActivityConditionController.h"

#include "platform/core/GameObject.h"

namespace tw {

bool ActivityConditionController::IsAcive() const {
  // An empty list gives true for AND and NOT but false for OR. A missing condition fails AND and
  // is skipped by the other two.
  switch (_operator) {
    case Operator::AND:
      for (const auto& ref : _conditions)
        if (const BaseCondition* c = ref.Get(); !c || !c->IsReached()) return false;
      return true;
    case Operator::OR:
      for (const auto& ref : _conditions)
        if (const BaseCondition* c = ref.Get(); c && c->IsReached()) return true;
      return false;
    // NOT means that none is reached: one reached out of two gives false.
    case Operator::NOT:
      for (const auto& ref : _conditions)
        if (const BaseCondition* c = ref.Get(); c && c->IsReached()) return false;
      return true;
  }
  return false;
}

void ActivityConditionController::Awake() {
  // Held until OnDestroy, not OnDisable, because EvaluateAndApply can deactivate this very object,
  // and a later change must still be able to turn it back on.
  for (const auto& ref : _conditions)
    if (BaseCondition* c = ref.Get()) subscriptions_ += c->ConditionChanged.Subscribe([this] { EvaluateAndApply(); });
}

void ActivityConditionController::OnEnable() { EvaluateAndApply(); }

// A condition destroyed first has already dropped its list; its subscription reads as gone.
void ActivityConditionController::OnDestroy() { subscriptions_.Clear(); }

void ActivityConditionController::EvaluateAndApply() {
  const bool active = IsAcive();
  if (_activeSelf) gameObject().SetActive(active);
  for (const auto& ref : _components)
    if (Component* c = ref.Get()) c->SetEnabled(active);
}

}  // namespace tw
