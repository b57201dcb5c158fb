/*
 * Asks its conditions in list order and stops at the first one reached, skipping null references;
 * Start links their raises to its own and then raises once itself.
 */
#include "interface/ConditionOr.h"

namespace tw {

bool ConditionOr::IsReached() const {
  for (const auto& ref : _conditions)
    if (const BaseCondition* c = ref.Get(); c && c->IsReached()) return true;
  return false;
}

void ConditionOr::Start() {
  for (const auto& ref : _conditions)
    if (BaseCondition* c = ref.Get()) forward_ += c->ConditionChanged.Subscribe([this] { RaiseConditionChanged(); });
  RaiseConditionChanged();
}

void ConditionOr::OnDestroy() { forward_.Clear(); }

}  // namespace tw
