#pragma once
#include "telemetry/LocalNotificationData.h"

namespace tw {

// Talks to the device's notification service.
class ILocalNotificationsDelegate {
 public:
  virtual ~ILocalNotificationsDelegate() = default;
  // `index` from 0 in fire-time order; the notification shows index + 1 as its number.
  virtual void ScheduleNotification(int index, const LocalNotificationData& data) = 0;
  virtual void ClearNotifications() = 0;
};

// The device's service: one channel "default_channel" registered at construction. On a desktop
// the platform's adapter writes each call to "notifications.jsonl" in the data folder.
class LocalNotificationsDelegateAndroid : public ILocalNotificationsDelegate {
 public:
  static constexpr const char* kChannelId = "default_channel";

  LocalNotificationsDelegateAndroid();
  void ScheduleNotification(int index, const LocalNotificationData& data) override;
  void ClearNotifications() override;
};

// For running with no notification service at all: both calls do nothing.
class LocalNotificationsDelegateEditor : public ILocalNotificationsDelegate {
 public:
  void ScheduleNotification(int, const LocalNotificationData&) override {}
  void ClearNotifications() override {}
};

}  // namespace tw
