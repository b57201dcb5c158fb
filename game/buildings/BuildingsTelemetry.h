#pragma once
#include <string_view>

#include "platform/core/Event.h"

namespace tw {

// Where the buildings report their metrics to the statistics store. Until the store is part of
// the scene the reports go out as two static events (nobody listening drops them).
struct BuildingsTelemetry {
  // (metric, delta) for AddMetric and (metric, value) for SetMaxMetric.
  static inline StaticEvent<std::string_view, int> OnAddMetric;
  static inline StaticEvent<std::string_view, int> OnMaxMetric;

  static void AddMetric(std::string_view metric, int delta) { OnAddMetric.Raise(metric, delta); }
  static void SetMaxMetric(std::string_view metric, int value) { OnMaxMetric.Raise(metric, value); }
};

}  // namespace tw
