#pragma once
#include <string>
#include <string_view>

#include "platform/services/IAnalyticsService.h"

namespace tw {

// An analytics service on a desktop: each call is an info line and one JSON Lines record in
// "analytics_<service>.jsonl" in the data folder. The key is kept but shown only as redacted.
class DesktopAnalyticsService : public IAnalyticsService {
 public:
  explicit DesktopAnalyticsService(std::string serviceName);

  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetKey(std::string_view key) override;

  const std::string& ServiceName() const { return serviceName_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& Key() const { return key_; }
  int EventCount() const { return eventCount_; }

 private:
  void Append(const std::string& jsonLine);
  std::string serviceName_;
  std::string fileName_;
  std::string key_;
  int eventCount_ = 0;
};

}  // namespace tw
