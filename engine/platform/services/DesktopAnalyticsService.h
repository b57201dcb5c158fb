#pragma once
#include <string>
#include <string_view>

#include "platform/services/IAnalyticsBackend.h"
#include "platform/storage/DataFolder.h"

namespace tw {

// An analytics service on a desktop: each call is an info line and one JSON Lines record in
// "analytics_<service>.jsonl" in the data folder. The key is kept but shown only as redacted.
// The records are written by hand into one reused line through the data folder's kept-open file,
// so an event or a user property in the middle of play allocates nothing.
class DesktopAnalyticsService : public IAnalyticsBackend {
 public:
  explicit DesktopAnalyticsService(std::string serviceName);

  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetKey(std::string_view key) override;
  // Off: the records still go to the file, but no info line is written per call.
  void SetVerboseLogging(bool on) override { verbose_ = on; }
  bool VerboseLogging() const { return verbose_; }

  const std::string& ServiceName() const { return serviceName_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& Key() const { return key_; }
  int EventCount() const { return eventCount_; }

 private:
  void BeginRecord(std::string_view type);
  void EndRecord();
  std::string_view AppendParameters(const AnalyticsParameters& parameters);
  std::string serviceName_;
  std::string fileName_;
  std::string key_;
  int eventCount_ = 0;
  bool verbose_ = true;
  std::string line_;
  std::string stamp_;
};

}  // namespace tw
