/*
 * Builds reminder records from a provider's texts and icons; the scheduled kind adds a fire time.
 */
#include "telemetry/BaseLocalNotificationProvider.h"

namespace tw {

LocalNotificationData BaseLocalNotificationProvider::CreateNotificationInternal() const {
  LocalNotificationData data;
  data.Title = _title;
  data.Text = _text;
  data.SmallIcon = _smallIcon;
  data.LargeIcon = _largeIcon;
  return data;
}

bool ScheduleLocalNotificationProvider::CreateNotification(DateTime date, LocalNotificationData& out) const {
  out = CreateNotificationInternal();
  // The time of day is dropped first: asked at 15:40 with _timeHours at 18, it gives 18:00 that
  // day.
  out.FireTime = date.Date().AddHours(_timeHours);
  return true;
}

}  // namespace tw
