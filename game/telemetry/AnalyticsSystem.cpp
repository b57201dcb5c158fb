#include "telemetry/AnalyticsSystem.h"

#include <string>

namespace tw {

// A later dispatcher replaces an earlier one as the instance.
void AnalyticsSystem::Awake() { _parametersCache.reserve(4); }

void AnalyticsSystem::Add(std::string_view name, AnalyticsValue value) {
  _parametersCache.push_back({std::string(name), std::move(value)});
}

void AnalyticsSystem::Send(std::string_view) {
  // Services are attached by the telemetry setup; with none, the event only passes through.
  ++sentEvents_;
  _parametersCache.clear();
}

void AnalyticsSystem::SendEvent(std::string_view eventName) { Send(eventName); }

void AnalyticsSystem::SendEvent(std::string_view eventName, std::string_view parameterName,
                                AnalyticsValue parameterValue) {
  Add(parameterName, std::move(parameterValue));
  Send(eventName);
}

void AnalyticsSystem::SendEvent(std::string_view eventName, Parameter p1, Parameter p2) {
  Add(p1.first, std::move(p1.second));
  Add(p2.first, std::move(p2.second));
  Send(eventName);
}

void AnalyticsSystem::SendEvent(std::string_view eventName, Parameter p1, Parameter p2, Parameter p3) {
  Add(p1.first, std::move(p1.second));
  Add(p2.first, std::move(p2.second));
  Add(p3.first, std::move(p3.second));
  Send(eventName);
}

void AnalyticsSystem::SendEvent(std::string_view eventName, Parameter p1, Parameter p2, Parameter p3, Parameter p4) {
  Add(p1.first, std::move(p1.second));
  Add(p2.first, std::move(p2.second));
  Add(p3.first, std::move(p3.second));
  Add(p4.first, std::move(p4.second));
  Send(eventName);
}

void AnalyticsSystem::SetMetric(std::string_view, int) {}

void AnalyticsSystem::SetMetric(std::string_view, DateTime, DateTimeFormat) {}

}  // namespace tw
