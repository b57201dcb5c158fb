#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "telemetry/IAnalyticsMetricsService.h"
#include "telemetry/IAnalyticsService.h"

namespace tw::testing {

// An analytics service that keeps what it hears, for tests: events with their parameters in
// order, and metrics as text the way a user property carries them. `failWith` makes SendEvent
// throw, `failMetricsWith` the int SetMetric.
class RecordingAnalytics : public Component, public IAnalyticsService, public IAnalyticsMetricsService {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };
  struct Metric {
    std::string name;
    std::string value;
    int format = -1;  // -1 for an int, else the DateTimeFormat
  };
  std::vector<Event> events;
  std::vector<Metric> metrics;
  std::string failWith;
  std::string failMetricsWith;

  void SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) override {
    if (!failWith.empty()) throw std::runtime_error(failWith);
    events.push_back({std::string(eventName), parameters});
  }
  void SetMetric(std::string_view metricName, int metricValue) override {
    if (!failMetricsWith.empty()) throw std::runtime_error(failMetricsWith);
    metrics.push_back({std::string(metricName), std::to_string(metricValue), -1});
  }
  void SetMetric(std::string_view metricName, DateTime metricValue, DateTimeFormat format) override {
    metrics.push_back({std::string(metricName), metricValue.ToString("yyyy-MM-dd HH:mm:ss"), static_cast<int>(format)});
  }

  // The events of that name, in order.
  std::vector<Event> Named(std::string_view name) const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  // The values of that metric, in the order they were set.
  std::vector<std::string> MetricValues(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& m : metrics)
      if (m.name == name) out.push_back(m.value);
    return out;
  }
  // "name(p1=v1,p2=v2)" for comparing whole events at once.
  static std::string Describe(const Event& e) {
    std::string s = e.name + "(";
    for (size_t i = 0; i < e.parameters.size(); ++i) {
      if (i > 0) s += ",";
      s += e.parameters[i].name + "=";
      std::visit(
          [&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
              s += v;
            } else {
              s += std::to_string(v);
            }
          },
          e.parameters[i].value);
    }
    return s + ")";
  }
  std::vector<std::string> Described() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(Describe(e));
    return out;
  }
};

}  // namespace tw::testing
