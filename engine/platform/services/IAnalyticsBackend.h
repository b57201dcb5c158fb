#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw {

using AnalyticsValue = std::variant<std::string, int, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// An outside analytics service: events with parameters, user properties, the project key.
// The default desktop adapter (DesktopAnalyticsService) logs and records instead of sending.
class IAnalyticsBackend {
 public:
  virtual ~IAnalyticsBackend() = default;
  virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  // The service's project key: a secret, never written to a log.
  virtual void SetKey(std::string_view key) = 0;
  // The service's own line per call in the debug log (on unless turned off).
  virtual void SetVerboseLogging(bool) {}
};

}  // namespace tw
