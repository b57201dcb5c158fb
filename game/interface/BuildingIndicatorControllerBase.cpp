/*
 * Adds an on-screen collapse to the base targeting step.
 */
#include "interface/BuildingIndicatorControllerBase.h"

#include "platform/core/Transform.h"

namespace tw {

void BuildingIndicatorControllerBase::DoTargetingLogicInUpdate(bool isInitial) {
  UIDirectionIndicatorControllerBase::DoTargetingLogicInUpdate(isInitial);
  // Follows the base call so that this scale is the last one written.
  if (target && !isOffscreen) transform().SetLocalScale({0, 0, 1});
}

}  // namespace tw
