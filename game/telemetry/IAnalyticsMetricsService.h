#pragma once
#include <string_view>

#include "platform/clock/DateTime.h"
#include "telemetry/DateTimeFormat.h"

namespace tw {

// An analytics service that also keeps user properties: the statistics store's metrics.
class IAnalyticsMetricsService {
 public:
  virtual ~IAnalyticsMetricsService() = default;
  virtual void SetMetric(std::string_view metricName, int metricValue) = 0;
  virtual void SetMetric(std::string_view metricName, DateTime metricValue, DateTimeFormat format) = 0;
};

}  // namespace tw
