#include "interface/ConditionNot.h"

namespace tw {

bool ConditionNot::IsReached() const {
  const BaseCondition* c = _condition.Get();
  return !(c && c->IsReached());
}

void ConditionNot::Start() {
  // Passing the child's raise on through our own event reaches listeners that came after our
  // first frame as well.
  if (BaseCondition* c = _condition.Get())
    forward_ = c->ConditionChanged.Subscribe([this] { RaiseConditionChanged(); });
  RaiseConditionChanged();
}

void ConditionNot::OnDestroy() { forward_.Reset(); }

}  // namespace tw
