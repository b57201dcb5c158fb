#pragma once
#include <memory>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"
#include "telemetry/BaseLocalNotificationProvider.h"
#include "telemetry/ILocalNotificationsDelegate.h"
#include "telemetry/LocalNotificationData.h"

namespace tw {

// Reminders while the game is in the background: when it loses focus, the mandatory providers
// (the earliest running construction) and the day plan counted from the installation day are
// scheduled on the device in fire-time order; when it regains focus, every one is cancelled. So
// the device only ever holds the reminders of the current absence. Outlives scene loads.
class LocalNotificationSystem : public Component,
                                public SceneInstance<LocalNotificationSystem, InstancePolicy::LatestWins> {
 public:
  static constexpr const char* _installDateKey = "LocalNotifications_InstallDate";

  struct DayNotifications {
    std::vector<std::shared_ptr<const ScheduleLocalNotificationProvider>> Providers;
  };

  std::vector<std::shared_ptr<const MandatoryLocalNotificationProvider>> _mandatoryProviders;
  // Entry k: the reminders of the (k + 1)-th day after the installation day.
  std::vector<DayNotifications> _schedule;

  // Replaces the device delegate (before or after creation; tests, a host without notifications).
  void SetDelegate(std::unique_ptr<ILocalNotificationsDelegate> d) { _delegate = std::move(d); }
  ILocalNotificationsDelegate* Delegate() const { return _delegate.get(); }
  // The installation day (local midnight); unknown when the stored key does not parse.
  bool HasInstallDate() const { return hasInstallDate_; }
  DateTime InstallDate() const { return _installDate; }
  // The reminders the last focus loss scheduled, in fire-time order.
  const std::vector<LocalNotificationData>& LastScheduled() const { return scheduled_; }

  void Awake() override;
  void OnEnable() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void ReadInstallDate();
  void ScheduleAll();

  DateTime _installDate;
  bool hasInstallDate_ = false;
  std::unique_ptr<ILocalNotificationsDelegate> _delegate;
  // Kept and reused, so a focus loss does not make a new list.
  std::vector<LocalNotificationData> scheduled_;
};

}  // namespace tw
