/*
 * Events and metrics take separate paths. An event's parameters go into the shared cache, the
 * providers append theirs, each live service gets the list, and then the counters move on and the
 * cache is emptied. A metric goes straight to the metrics services and touches neither cache nor
 * counters. The lists are filled once in Awake, and each entry pairs a raw interface pointer with
 * a Ref to its component, which is tested before the pointer is used.
 */
#include "telemetry/AnalyticsSystem.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "telemetry/IAnalyticsMetricsService.h"
#include "telemetry/IAnalyticsParameterProvider.h"
#include "telemetry/IAnalyticsService.h"

namespace tw {

template <class I>
void AnalyticsSystem::Collect(std::vector<Attached<I>>& out) {
  // The search is by Component and the cast picks out the interface, so a component that
  // implements two of the interfaces lands in both lists.
  std::vector<Component*> components;
  // Inactive children count too, so a service whose object is switched off at creation is still
  // collected.
  gameObject().GetComponentsInChildren(components, /*includeInactive=*/true);
  for (Component* c : components)
    if (auto* target = dynamic_cast<I*>(c)) out.push_back({target, Ref<Component>(c)});
}

// A later dispatcher replaces an earlier one as the instance.
void AnalyticsSystem::Awake() {
  scene().DontDestroyOnLoad(gameObject());
  // Room for eight parameters is set aside up front, so filling a first list of that size needs no
  // regrowth.
  _parametersCache.reserve(8);
  Collect(_services);
  Collect(_metricsServices);
  Collect(_parameterProviders);
}

void AnalyticsSystem::OnEnable() { ReclaimInstance(); }

void AnalyticsSystem::Add(std::string_view name, AnalyticsValue value) {
  AnalyticsParameter& p = _parametersCache.emplace_back();
  p.name.assign(name);
  p.value = std::move(value);
}

void AnalyticsSystem::Send(std::string_view eventName) {
  for (auto& provider : _parameterProviders)
    if (provider.owner) provider.target->FillParameters(_parametersCache);
  // The flag counts an event once however many services take it: with three services and one
  // failing, both counters rise by one; if all three fail, only sentEvents_ does.
  bool delivered = false;
  for (auto& service : _services) {
    if (!service.owner) continue;
    try {
      service.target->SendEvent(eventName, _parametersCache);
      delivered = true;
    } catch (const std::exception& e) {
      // One failing service must not keep the event from the others.
      LogError("[AnalyticsSystem] {} failed to send \"{}\": {}", service.owner->gameObject().Name(), eventName,
               e.what());
    }
  }
  ++sentEvents_;
  if (delivered) ++deliveredEvents_;
  // Failures caught above still lead here, so the next event does not start with this one's
  // parameters.
  _parametersCache.clear();
}

void AnalyticsSystem::SendEvent(std::string_view eventName) { Send(eventName); }

void AnalyticsSystem::SendEvent(std::string_view eventName, std::string_view parameterName,
                                AnalyticsValue parameterValue) {
  Add(parameterName, std::move(parameterValue));
  Send(eventName);
}

// The pairs come by value so that their values can be moved into the cache, and they stand there
// in argument order.
void AnalyticsSystem::SendEvent(std::string_view eventName, Parameter p1, Parameter p2) {
  Add(p1.first, std::move(p1.second));
  Add(p2.first, std::move(p2.second));
  Send(eventName);
}

void AnalyticsSystem::SendEvent(std::string_view eventName, Parameter p1, Parameter p2, Parameter p3) {
  Add(p1.first, std::move(p1.second));
  Add(p2.first, std::move(p2.second));
  Add(p3.first, std::move(p3.second));
  Send(eventName);
}

void AnalyticsSystem::SendEvent(std::string_view eventName, Parameter p1, Parameter p2, Parameter p3, Parameter p4) {
  Add(p1.first, std::move(p1.second));
  Add(p2.first, std::move(p2.second));
  Add(p3.first, std::move(p3.second));
  Add(p4.first, std::move(p4.second));
  Send(eventName);
}

// A metric comes from inside game events (a coin paid into the wallet, a quit): a failing service
// is logged and the others still hear it, rather than the error breaking what raised it.
template <class F>
void AnalyticsSystem::ForEachMetricsService(std::string_view metricName, F&& set) {
  for (auto& service : _metricsServices) {
    // A destroyed component leaves its entry in the list with a dangling target, so the owner must
    // be tested before the target is touched.
    if (!service.owner) continue;
    try {
      set(*service.target);
    } catch (const std::exception& e) {
      LogError("[AnalyticsSystem] {} failed to set \"{}\": {}", service.owner->gameObject().Name(), metricName,
               e.what());
    }
  }
}

void AnalyticsSystem::SetMetric(std::string_view metricName, int metricValue) {
  // Capturing by reference works because the lambda is called only before this method returns.
  ForEachMetricsService(metricName, [&](IAnalyticsMetricsService& s) { s.SetMetric(metricName, metricValue); });
}

void AnalyticsSystem::SetMetric(std::string_view metricName, DateTime metricValue, DateTimeFormat format) {
  // The date and its format are passed on as they are; turning them into text is left to each
  // service.
  ForEachMetricsService(metricName, [&](IAnalyticsMetricsService& s) { s.SetMetric(metricName, metricValue, format); });
}

}  // namespace tw
