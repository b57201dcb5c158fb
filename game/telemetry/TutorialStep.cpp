/*
 * Reports a tutorial step unless a preference key shows that it was reported before.
 */
#include "telemetry/TutorialStep.h"

#include <string>

#include "core/PersistentKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "telemetry/AnalyticsSystem.h"

namespace tw {

void TutorialStep::Send(std::string_view stepNum, std::string_view stepName) {
  // Only the name goes into the key, so the same name under another number counts as already sent.
  std::string key = std::string(PersistentKeys::TutorialStepPrefix) + std::string(stepName);
  if (PlayerPrefs::HasKey(key)) return;
  PlayerPrefs::SetInt(key, 1);
  if (AnalyticsSystem* analytics = AnalyticsSystem::Instance())
    analytics->SendEvent("step", {"step_num", std::string(stepNum)}, {"step_name", std::string(stepName)});
}

}  // namespace tw
