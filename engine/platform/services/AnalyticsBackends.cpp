/*
 * Keeps analytics backends and project keys by service name, in two separate lists searched from
 * the front. Storing a key does not hand it to the backend, and a key may be set before its
 * service exists.
 */
#include "platform/services/AnalyticsBackends.h"

#include "platform/core/Engine.h"
#include "platform/services/DesktopAnalyticsService.h"

namespace tw {

AnalyticsBackends& AnalyticsBackends::Get() { return Engine::Current().Service<AnalyticsBackends>(); }

IAnalyticsBackend& AnalyticsBackends::Service(std::string_view serviceName) {
  for (auto& [name, service] : services_)
    if (name == serviceName) return *service;
  // The first request for an unknown name installs the adapter, so later requests return that same
  // object.
  return Install(serviceName, std::make_unique<DesktopAnalyticsService>(std::string(serviceName)));
}

IAnalyticsBackend& AnalyticsBackends::Install(std::string_view serviceName,
                                              std::unique_ptr<IAnalyticsBackend> service) {
  for (auto& [name, existing] : services_) {
    if (name == serviceName) {
      // The former backend is destroyed here, so references handed out earlier for this name must
      // not be used again.
      existing = std::move(service);
      return *existing;
    }
  }
  services_.emplace_back(std::string(serviceName), std::move(service));
  return *services_.back().second;
}

void AnalyticsBackends::SetProjectKey(std::string_view serviceName, std::string key) {
  for (auto& [name, existing] : keys_) {
    if (name == serviceName) {
      existing = std::move(key);
      return;
    }
  }
  keys_.emplace_back(std::string(serviceName), std::move(key));
}

const std::string& AnalyticsBackends::ProjectKey(std::string_view serviceName) const {
  // Static, so the reference returned for an unknown name outlives the call.
  static const std::string kNone;
  for (const auto& [name, key] : keys_)
    if (name == serviceName) return key;
  return kNone;
}

}  // namespace tw
