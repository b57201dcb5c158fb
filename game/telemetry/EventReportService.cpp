/*
 * Passes events to one named backend, which is looked up and has verbose logging turned off on the
 * first event, then kept.
 */
#include "telemetry/EventReportService.h"

#include "platform/services/AnalyticsBackends.h"

namespace tw {

void EventReportService::SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
  if (!backend_) {
    backend_ = &AnalyticsBackends::Get().Service(kBackendName);
    backend_->SetVerboseLogging(false);
  }
  backend_->LogEvent(eventName, parameters);
}

}  // namespace tw
