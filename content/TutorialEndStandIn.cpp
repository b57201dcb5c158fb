/*
 * Raises the building controller's tutorial-end event when Start runs.
 */
#include "content/TutorialEndStandIn.h"

#include "buildings/BuildingGlobalController.h"

namespace tw::content {

void TutorialEndStandIn::Start() { BuildingGlobalController::OnTutorialEnd.Raise(); }

}  // namespace tw::content
