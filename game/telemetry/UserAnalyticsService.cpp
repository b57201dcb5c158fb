/*
 * Passes events and user properties to the analytics backend registered under this service's name.
 * The backend is looked up on first use, so calls work before Awake, which only adds the project
 * key. Metrics become text in one shared buffer before they are sent.
 */
#include "telemetry/UserAnalyticsService.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/diagnostics/Log.h"
#include "platform/services/AnalyticsBackends.h"

namespace tw {

const char* UserAnalyticsService::DatePattern(DateTimeFormat format) {
  switch (format) {
    case DateTimeFormat::DateTime:
      return "yyyy-MM-dd HH:mm:ss";
    case DateTimeFormat::Date:
      return "yyyy-MM-dd";
    case DateTimeFormat::Time:
      return "HH:mm:ss";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  throw std::out_of_range("format: " + std::to_string(static_cast<int>(format)) + " is not a DateTimeFormat");
}

IAnalyticsBackend& UserAnalyticsService::Backend() {
  if (!backend_) {
    backend_ = &AnalyticsBackends::Get().Service(kBackendName);
    // Done once, together with the lookup, so it holds before the first event or property is sent.
    backend_->SetVerboseLogging(false);
  }
  return *backend_;
}

void UserAnalyticsService::Awake() {
  IAnalyticsBackend& backend = Backend();
  const std::string& key = AnalyticsBackends::Get().ProjectKey(kBackendName);
  // An empty key is never handed to the backend; events are still logged to it.
  if (key.empty()) {
    LogInfo("[UserAnalyticsService] no project key is set; events are kept in the data folder only");
  } else {
    backend.SetKey(key);
  }
}

void UserAnalyticsService::SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
  Backend().LogEvent(eventName, parameters);
}

void UserAnalyticsService::SetMetric(std::string_view metricName, int metricValue) {
  text_.clear();
  fmt::format_to(std::back_inserter(text_), "{}", metricValue);
  Backend().SetUserProperty(metricName, text_);
}

void UserAnalyticsService::SetMetric(std::string_view metricName, DateTime metricValue, DateTimeFormat format) {
  // Resolved first, so a bad format throws before the buffer changes or anything is sent.
  const char* pattern = DatePattern(format);
  text_.clear();
  metricValue.Format(pattern, text_);
  Backend().SetUserProperty(metricName, text_);
}

}  // namespace tw
