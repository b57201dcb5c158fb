#include "telemetry/Statistics.h"

#include <cstdint>

#include "telemetry/AnalyticsSystem.h"

namespace tw {

void Statistics::Awake() {
  _intMetrics.reserve(10);
  _dateMetrics.reserve(10);
}

int* Statistics::FindInt(std::string_view name) {
  for (auto& [n, v] : _intMetrics)
    if (n == name) return &v;
  return nullptr;
}

const int* Statistics::FindInt(std::string_view name) const {
  for (auto& [n, v] : _intMetrics)
    if (n == name) return &v;
  return nullptr;
}

DateTime* Statistics::FindDate(std::string_view name) {
  for (auto& [n, v] : _dateMetrics)
    if (n == name) return &v;
  return nullptr;
}

void Statistics::Mirror(std::string_view name, int value) const {
  if (AnalyticsSystem* analytics = AnalyticsSystem::Instance()) analytics->SetMetric(name, value);
}

void Statistics::Mirror(std::string_view name, DateTime value, DateTimeFormat format) const {
  if (AnalyticsSystem* analytics = AnalyticsSystem::Instance()) analytics->SetMetric(name, value, format);
}

int Statistics::GetIntMetric(std::string_view metricName, int defaultValue) const {
  const int* v = FindInt(metricName);
  return v ? *v : defaultValue;
}

bool Statistics::TryGetDateMetric(std::string_view metricName, DateTime& value) const {
  for (auto& [n, v] : _dateMetrics) {
    if (n == metricName) {
      value = v;
      return true;
    }
  }
  return false;
}

void Statistics::SetMetricOnce(std::string_view metricName, int value) {
  if (FindInt(metricName)) return;
  _intMetrics.emplace_back(std::string(metricName), value);
  Mirror(metricName, value);
}

void Statistics::SetMetric(std::string_view metricName, int value) {
  if (int* v = FindInt(metricName)) {
    if (*v == value) return;
    *v = value;
  } else {
    _intMetrics.emplace_back(std::string(metricName), value);
  }
  Mirror(metricName, value);
}

void Statistics::SetMaxMetric(std::string_view metricName, int value) {
  if (int* v = FindInt(metricName)) {
    if (value <= *v) return;
    *v = value;
  } else {
    _intMetrics.emplace_back(std::string(metricName), value);
  }
  Mirror(metricName, value);
}

void Statistics::AddMetric(std::string_view metricName, int delta) {
  int total = delta;
  if (int* v = FindInt(metricName)) {
    // Wraps as 32-bit arithmetic would, without signed overflow.
    total = static_cast<int>(static_cast<uint32_t>(*v) + static_cast<uint32_t>(delta));
    *v = total;
  } else {
    _intMetrics.emplace_back(std::string(metricName), total);
  }
  Mirror(metricName, total);
}

void Statistics::SetMetricOnce(std::string_view metricName, DateTime value, DateTimeFormat format) {
  if (FindDate(metricName)) return;
  _dateMetrics.emplace_back(std::string(metricName), value);
  Mirror(metricName, value, format);
}

void Statistics::SetMetric(std::string_view metricName, DateTime value, DateTimeFormat format) {
  if (DateTime* v = FindDate(metricName)) {
    if (v->Ticks() == value.Ticks()) return;
    *v = value;
  } else {
    _dateMetrics.emplace_back(std::string(metricName), value);
  }
  Mirror(metricName, value, format);
}

}  // namespace tw
