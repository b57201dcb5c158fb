#pragma once
#include "telemetry/BaseLocalNotificationProvider.h"

namespace tw {

// A day-plan reminder that upgrades are waiting: only while the hero level can still rise.
class UpgradeLocalNotificationProvider : public ScheduleLocalNotificationProvider {
 public:
  bool CreateNotification(DateTime date, LocalNotificationData& out) const override;
};

}  // namespace tw
