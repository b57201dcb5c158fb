/*
 * Sends one analytics event on start, through whichever dispatcher is registered at that moment.
 */
#include "telemetry/SceneOpenEventSender.h"

#include "telemetry/AnalyticsSystem.h"

namespace tw {

void SceneOpenEventSender::Start() {
  if (_eventName.empty()) return;
  if (AnalyticsSystem* analytics = AnalyticsSystem::Instance()) analytics->SendEvent(_eventName);
}

}  // namespace tw
