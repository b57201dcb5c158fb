/*
 * Passes the component's two step fields to TutorialStep, which drops repeats.
 */
#include "telemetry/TutorialStepAction.h"

#include "telemetry/TutorialStep.h"

namespace tw {

void TutorialStepAction::Perform() { TutorialStep::Send(_stepNum, _stepName); }

}  // namespace tw
