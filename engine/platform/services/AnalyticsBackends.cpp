#include "platform/services/AnalyticsBackends.h"

#include "platform/core/Engine.h"
#include "platform/services/DesktopAnalyticsService.h"

namespace tw {

AnalyticsBackends& AnalyticsBackends::Get() { return Engine::Current().Service<AnalyticsBackends>(); }

IAnalyticsService& AnalyticsBackends::Service(std::string_view serviceName) {
  for (auto& [name, service] : services_)
    if (name == serviceName) return *service;
  return Install(serviceName, std::make_unique<DesktopAnalyticsService>(std::string(serviceName)));
}

IAnalyticsService& AnalyticsBackends::Install(std::string_view serviceName,
                                              std::unique_ptr<IAnalyticsService> service) {
  for (auto& [name, existing] : services_) {
    if (name == serviceName) {
      existing = std::move(service);
      return *existing;
    }
  }
  services_.emplace_back(std::string(serviceName), std::move(service));
  return *services_.back().second;
}

}  // namespace tw
