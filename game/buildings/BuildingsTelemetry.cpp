/*
 * Forwards metrics and level events to the statistics store and the analytics dispatcher, looking
 * the receiver up again on every call, so no pointer is kept between calls and a report made while
 * its receiver is absent is dropped, not queued.
 */
#include "buildings/BuildingsTelemetry.h"

#include <string>

#include "telemetry/AnalyticsSystem.h"
#include "telemetry/Statistics.h"

namespace tw {

void BuildingsTelemetry::AddMetric(std::string_view metric, int delta) {
  if (Statistics* statistics = Statistics::Instance()) statistics->AddMetric(metric, delta);
}

void BuildingsTelemetry::SetMaxMetric(std::string_view metric, int value) {
  if (Statistics* statistics = Statistics::Instance()) statistics->SetMaxMetric(metric, value);
}

void BuildingsTelemetry::SendLevelEvent(std::string_view eventName, int levelNumber, std::string_view levelName) {
  if (AnalyticsSystem* analytics = AnalyticsSystem::Instance())
    analytics->SendEvent(eventName, AnalyticsSystem::Parameter{"level_number", levelNumber},
                         AnalyticsSystem::Parameter{"level_name", std::string(levelName)});
}

}  // namespace tw
