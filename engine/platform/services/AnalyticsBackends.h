#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/IAnalyticsBackend.h"

namespace tw {

// The analytics services of the run, by service name ("user", "events", ...): the desktop adapter
// for a name nothing was installed under.
class AnalyticsBackends {
 public:
  // The current engine's service.
  static AnalyticsBackends& Get();

  IAnalyticsBackend& Service(std::string_view serviceName);
  IAnalyticsBackend& Install(std::string_view serviceName, std::unique_ptr<IAnalyticsBackend> service);

  // The project key of a service, a secret the host reads from the player's settings (never from
  // designer data); empty when none was given. Never written to a log or a file.
  void SetProjectKey(std::string_view serviceName, std::string key);
  const std::string& ProjectKey(std::string_view serviceName) const;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<IAnalyticsBackend>>> services_;
  std::vector<std::pair<std::string, std::string>> keys_;
};

}  // namespace tw
