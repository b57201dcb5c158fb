#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "telemetry/IAnalyticsService.h"

namespace tw {

class IAnalyticsBackend;

// The event-reporting service ("events"): events only, no user properties. Its backend configures
// itself; on a desktop it appends one JSON object a line to "analytics_events.jsonl".
class EventReportService : public Component, public IAnalyticsService {
 public:
  static constexpr const char* kBackendName = "events";

  void SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;

 private:
  IAnalyticsBackend* backend_ = nullptr;
};

}  // namespace tw
