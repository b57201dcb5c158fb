/*
 * Compares the carried count with the current capacity at each query, so nothing is cached; it
 * raises once at Start and then on each count change until destroyed.
 */
#include "interface/FullCapacityCondition.h"

#include "lifeguard/PlayerParametersContainer.h"
#include "rescue/DrownedStackController.h"

namespace tw {

bool FullCapacityCondition::IsReached() const {
  return DrownedStackController::Count() >= PlayerParametersContainer::CurrentCapacity();
}

void FullCapacityCondition::Start() {
  subscription_ = DrownedStackController::OnDrownedCountChanged.Subscribe([this](int) { RaiseConditionChanged(); });
  RaiseConditionChanged();
}

void FullCapacityCondition::OnDestroy() { subscription_.Reset(); }

}  // namespace tw
