#pragma once
#include <string_view>
#include <utility>

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"
#include "platform/services/IAnalyticsService.h"
#include "telemetry/DateTimeFormat.h"

namespace tw {

// The one way the game reports events and user properties. Every event fills one reusable
// parameter list, which is handed to each attached service and emptied afterwards. No service is
// attached yet, so events go nowhere; callers reach the dispatcher through Instance and skip the
// call when it is empty.
class AnalyticsSystem : public Component, public SceneInstance<AnalyticsSystem, InstancePolicy::LatestWins> {
 public:
  using Parameter = std::pair<std::string_view, AnalyticsValue>;

  void SendEvent(std::string_view eventName);
  void SendEvent(std::string_view eventName, std::string_view parameterName, AnalyticsValue parameterValue);
  void SendEvent(std::string_view eventName, Parameter p1, Parameter p2);
  void SendEvent(std::string_view eventName, Parameter p1, Parameter p2, Parameter p3);
  void SendEvent(std::string_view eventName, Parameter p1, Parameter p2, Parameter p3, Parameter p4);
  void SetMetric(std::string_view metricName, int metricValue);
  void SetMetric(std::string_view metricName, DateTime metricValue, DateTimeFormat format);

  // Events sent so far (for tests and the run summary).
  int SentEventCount() const { return sentEvents_; }
  // The parameters of the event being sent; empty between events.
  const AnalyticsParameters& ParametersCache() const { return _parametersCache; }

  void Awake() override;

 private:
  void Add(std::string_view name, AnalyticsValue value);
  void Send(std::string_view eventName);

  AnalyticsParameters _parametersCache;
  int sentEvents_ = 0;
};

}  // namespace tw
