#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/services/IAnalyticsBackend.h"
#include "telemetry/DateTimeFormat.h"

namespace tw {

class IAnalyticsService;
class IAnalyticsMetricsService;
class IAnalyticsParameterProvider;

// The one way the game reports events and user properties. Its services, metrics services and
// parameter providers are the components of its own object and its children (in hierarchy order)
// when it is created; later ones are not seen. Every event fills one reusable parameter list, which
// is handed to each service and emptied afterwards. Callers reach the dispatcher through Instance
// and skip the call when it is empty. It outlives scene loads: one per process.
class AnalyticsSystem : public Component, public SceneInstance<AnalyticsSystem, InstancePolicy::LatestWins> {
 public:
  using Parameter = std::pair<std::string_view, AnalyticsValue>;

  void SendEvent(std::string_view eventName);
  void SendEvent(std::string_view eventName, std::string_view parameterName, AnalyticsValue parameterValue);
  void SendEvent(std::string_view eventName, Parameter p1, Parameter p2);
  void SendEvent(std::string_view eventName, Parameter p1, Parameter p2, Parameter p3);
  void SendEvent(std::string_view eventName, Parameter p1, Parameter p2, Parameter p3, Parameter p4);
  // To every metrics service in order; a service that fails is logged and the rest still hear it.
  void SetMetric(std::string_view metricName, int metricValue);
  void SetMetric(std::string_view metricName, DateTime metricValue, DateTimeFormat format);

  // Events dispatched so far, with or without a service to hear them.
  int SentEventCount() const { return sentEvents_; }
  // Events that reached at least one service (none while telemetry is off).
  int DeliveredEventCount() const { return deliveredEvents_; }
  // The parameters of the event being sent; empty between events.
  const AnalyticsParameters& ParametersCache() const { return _parametersCache; }
  size_t ServiceCount() const { return _services.size(); }
  size_t MetricsServiceCount() const { return _metricsServices.size(); }

  void Awake() override;
  void OnEnable() override;

 private:
  template <class I>
  struct Attached {
    I* target = nullptr;
    Ref<Component> owner;  // the component behind it, so one destroyed since is skipped
  };
  template <class I>
  void Collect(std::vector<Attached<I>>& out);
  void Add(std::string_view name, AnalyticsValue value);
  void Send(std::string_view eventName);
  template <class F>
  void ForEachMetricsService(std::string_view metricName, F&& set);

  std::vector<Attached<IAnalyticsService>> _services;
  std::vector<Attached<IAnalyticsMetricsService>> _metricsServices;
  std::vector<Attached<IAnalyticsParameterProvider>> _parameterProviders;
  AnalyticsParameters _parametersCache;
  int sentEvents_ = 0;
  int deliveredEvents_ = 0;
};

}  // namespace tw
