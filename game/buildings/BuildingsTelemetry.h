#pragma once
#include <string_view>

namespace tw {

// Where the buildings, the zones and the safety rating report to the statistics store and the
// analytics dispatcher; each report is skipped when the scene has no store or dispatcher.
struct BuildingsTelemetry {
  static void AddMetric(std::string_view metric, int delta);
  static void SetMaxMetric(std::string_view metric, int value);
  // An analytics event with the zone's "level_number" and "level_name".
  static void SendLevelEvent(std::string_view eventName, int levelNumber, std::string_view levelName);
};

}  // namespace tw
