/*
 * Assembles the telemetry object that gathers statistics, sends analytics when allowed and plans
 * local reminders. BuildTelemetry first looks for an existing Statistics, then adds the sending
 * services if both the option and the stored preference permit, then the handlers in a fixed
 * order. The reminders come last: their settings are loaded as a resource, and each entry's kind
 * text is turned into a provider type. AddSceneOpenEvent stands apart and works per scene.
 */
#include "content/BeachTelemetry.h"

#include <memory>

#include "buildings/BuildingTimerLocalNotificationProvider.h"
#include "buildings/ZoneUnlockLocalNotificationProvider.h"
#include "core/PersistentKeys.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/UpgradeLocalNotificationProvider.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/EventReportService.h"
#include "telemetry/FpsMetricCounter.h"
#include "telemetry/LocalNotificationSettings.h"
#include "telemetry/LocalNotificationSystem.h"
#include "telemetry/MoneyStatisticsHandler.h"
#include "telemetry/SceneOpenEventSender.h"
#include "telemetry/SessionMetricsHandler.h"
#include "telemetry/Statistics.h"
#include "telemetry/TotalPlaytimeMetricHandler.h"
#include "telemetry/UserAnalyticsService.h"

namespace tw::content {
namespace {

// Copies the four fields that the reminder kinds have in common. It returns the concrete type, so
// the caller can still set more on it before passing it on as const.
template <class P>
std::shared_ptr<P> Provider(const LocalNotificationProviderData& data) {
  auto p = std::make_shared<P>();
  p->_smallIcon = data.smallIcon;
  p->_largeIcon = data.largeIcon;
  p->_title = data.title;
  p->_text = data.text;
  return p;
}

// An unknown kind gives null after a warning, and the caller leaves that reminder out while the
// rest of the day stands. The time in hours is set here and not in Provider, because mandatory
// reminders are built without it.
std::shared_ptr<const ScheduleLocalNotificationProvider> DayProvider(const LocalNotificationProviderData& data) {
  std::shared_ptr<ScheduleLocalNotificationProvider> p;
  if (data.kind == "schedule") {
    p = Provider<ScheduleLocalNotificationProvider>(data);
  } else if (data.kind == "upgrade") {
    p = Provider<UpgradeLocalNotificationProvider>(data);
  } else if (data.kind == "zone_unlock") {
    p = Provider<ZoneUnlockLocalNotificationProvider>(data);
  } else {
    LogWarning(
        "LocalNotificationSettings: a day-plan reminder of kind \"{}\" is not known (schedule, upgrade, "
        "zone_unlock); skipped",
        data.kind);
    return nullptr;
  }
  p->_timeHours = data.timeHours;
  return p;
}

// Without the settings resource both lists stay empty, and the rest of the telemetry is
// unaffected.
void AddReminders(LocalNotificationSystem& system) {
  auto settings = Resources::Get().Load<LocalNotificationSettings>(LocalNotificationSettings::kResourceName);
  if (!settings) return;  // the resources logged why
  for (const auto& data : settings->mandatoryProviders) {
    if (data.kind == "building_timer") {
      system._mandatoryProviders.push_back(Provider<BuildingTimerLocalNotificationProvider>(data));
    } else {
      LogWarning(
          "LocalNotificationSettings: a mandatory reminder of kind \"{}\" is not known (building_timer); "
          "skipped",
          data.kind);
    }
  }
  for (const auto& day : settings->schedule) {
    LocalNotificationSystem::DayNotifications entry;
    for (const auto& data : day.providers)
      if (auto p = DayProvider(data)) entry.Providers.push_back(std::move(p));
    // A day is added even when none of its reminders were usable, so later days keep their place.
    // If the second of three days names unknown kinds alone, the schedule still has three entries,
    // the middle one empty.
    system._schedule.push_back(std::move(entry));
  }
}

}  // namespace

void BuildTelemetry(Scene& scene, const TelemetryOptions& options) {
  // Statistics stands for the whole object here. The search includes inactive objects, so a
  // switched-off telemetry object also prevents a second one.
  if (scene.FindObjectOfType<Statistics>(/*includeInactive=*/true)) return;  // built by an earlier scene
  GameObject& telemetry = scene.CreateObject("Telemetry");
  // A preference that was never stored counts as 1, so sending is on by default. Either switch
  // alone turns it off.
  const bool sending = options.sending && PlayerPrefs::GetInt(PersistentKeys::TelemetryState, 1) != 0;
  // The services first, so they are ready before the first metric reaches them.
  if (sending) {
    scene.CreateObject("UserAnalyticsService", &telemetry).AddComponent<UserAnalyticsService>();
    scene.CreateObject("EventReportService", &telemetry).AddComponent<EventReportService>();
  } else {
    LogInfo("Telemetry is off ({}): no analytics are sent", options.sending ? "preference" : "--telemetry off");
  }
  telemetry.AddComponent<AnalyticsSystem>();
  // Before the store, so the rate is in the file the same pause writes.
  telemetry.AddComponent<FpsMetricCounter>();
  telemetry.AddComponent<Statistics>();
  telemetry.AddComponent<SessionMetricsHandler>();
  telemetry.AddComponent<TotalPlaytimeMetricHandler>();
  telemetry.AddComponent<MoneyStatisticsHandler>();
  AddReminders(telemetry.AddComponent<LocalNotificationSystem>());
}

void AddSceneOpenEvent(Scene& scene, const char* eventName) {
  // Made as a separate object outside the telemetry one, so a scene gets its sender even when the
  // telemetry was built earlier.
  scene.CreateObject("SceneOpenEventSender").AddComponent<SceneOpenEventSender>()._eventName = eventName;
}

}  // namespace tw::content
