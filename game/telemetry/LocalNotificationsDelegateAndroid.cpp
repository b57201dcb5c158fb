/*
 * Turns the delegate's calls into calls on the platform's notification service. It remembers no
 * ids of what it scheduled, so clearing cancels everything at once.
 */
#include "platform/services/INotificationService.h"
#include "telemetry/ILocalNotificationsDelegate.h"

namespace tw {

LocalNotificationsDelegateAndroid::LocalNotificationsDelegateAndroid() {
  // Importance 3: the device's default; every other channel option stays off.
  INotificationService::Get().RegisterChannel(kChannelId, "Default Channel", "Generic notifications", 3);
}

void LocalNotificationsDelegateAndroid::ScheduleNotification(int index, const LocalNotificationData& data) {
  NotificationOptions options;
  // Has to be the id the constructor registered; both take it from the one constant.
  options.channelId = kChannelId;
  options.smallIcon = data.SmallIcon;
  options.largeIcon = data.LargeIcon;
  options.number = index + 1;
  options.autoCancel = true;
  INotificationService::Get().Schedule(data.Title, data.Text, data.FireTime, options);
}

void LocalNotificationsDelegateAndroid::ClearNotifications() { INotificationService::Get().CancelAll(); }

}  // namespace tw
