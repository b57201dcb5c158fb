/*
 * Reports its step on disable; TutorialStep ignores later repeats.
 */
#include "telemetry/TutorialStepOnDisable.h"

#include "telemetry/TutorialStep.h"

namespace tw {

void TutorialStepOnDisable::OnDisable() { TutorialStep::Send(_stepNum, _stepName); }

}  // namespace tw
