#pragma once
#include "telemetry/BaseLocalNotificationProvider.h"

namespace tw {

// A day-plan reminder that locked zones are waiting: only while the map has a closed zone.
class ZoneUnlockLocalNotificationProvider : public ScheduleLocalNotificationProvider {
 public:
  bool CreateNotification(DateTime date, LocalNotificationData& out) const override;
};

}  // namespace tw
