#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"
#include "telemetry/DateTimeFormat.h"

namespace tw {

// The player's long-lived counters and dates, kept in memory in the order each was first made;
// every change is mirrored to the analytics dispatcher as a user property. Writers skip their
// work when there is no store.
class Statistics : public Component, public SceneInstance<Statistics, InstancePolicy::LatestWins> {
 public:
  static constexpr const char* kFileName = "Statistics.json";

  int GetIntMetric(std::string_view metricName, int defaultValue) const;
  bool TryGetDateMetric(std::string_view metricName, DateTime& value) const;
  // Stores only when absent.
  void SetMetricOnce(std::string_view metricName, int value);
  // Stores when absent or different.
  void SetMetric(std::string_view metricName, int value);
  // Stores when absent or greater.
  void SetMaxMetric(std::string_view metricName, int value);
  // Adds (wrapping like 32-bit arithmetic); always mirrors the new total.
  void AddMetric(std::string_view metricName, int delta);
  void SetMetricOnce(std::string_view metricName, DateTime value, DateTimeFormat format);
  void SetMetric(std::string_view metricName, DateTime value, DateTimeFormat format);

  const std::vector<std::pair<std::string, int>>& IntMetrics() const { return _intMetrics; }
  const std::vector<std::pair<std::string, DateTime>>& DateMetrics() const { return _dateMetrics; }

  void Awake() override;

 private:
  int* FindInt(std::string_view name);
  const int* FindInt(std::string_view name) const;
  DateTime* FindDate(std::string_view name);
  void Mirror(std::string_view name, int value) const;
  void Mirror(std::string_view name, DateTime value, DateTimeFormat format) const;

  std::vector<std::pair<std::string, int>> _intMetrics;
  std::vector<std::pair<std::string, DateTime>> _dateMetrics;
};

}  // namespace tw
