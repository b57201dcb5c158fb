#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/IAnalyticsService.h"

namespace tw {

// The analytics services of the run, by service name ("user", "events", ...): the desktop adapter
// for a name nothing was installed under.
class AnalyticsBackends {
 public:
  // The current engine's service.
  static AnalyticsBackends& Get();

  IAnalyticsService& Service(std::string_view serviceName);
  IAnalyticsService& Install(std::string_view serviceName, std::unique_ptr<IAnalyticsService> service);

 private:
  std::vector<std::pair<std::string, std::unique_ptr<IAnalyticsService>>> services_;
};

}  // namespace tw
