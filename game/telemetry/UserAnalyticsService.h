#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "telemetry/IAnalyticsMetricsService.h"
#include "telemetry/IAnalyticsService.h"

namespace tw {

class IAnalyticsBackend;

// The event-analytics service with user properties ("user"). On a desktop its backend appends
// one JSON object a line to "analytics_user.jsonl" in the data folder. The project key is a
// setting of the player's installation (AnalyticsBackends::ProjectKey), never designer data, and
// never written to the log or a file; the service's own line per call is off.
class UserAnalyticsService : public Component, public IAnalyticsService, public IAnalyticsMetricsService {
 public:
  static constexpr const char* kBackendName = "user";

  // The text a date metric is sent as; std::out_of_range naming "format" for a format outside the
  // enumeration.
  static const char* DatePattern(DateTimeFormat format);

  void SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
  void SetMetric(std::string_view metricName, int metricValue) override;
  void SetMetric(std::string_view metricName, DateTime metricValue, DateTimeFormat format) override;

  void Awake() override;

 private:
  IAnalyticsBackend& Backend();
  IAnalyticsBackend* backend_ = nullptr;
  std::string text_;  // reused for the property values
};

}  // namespace tw
