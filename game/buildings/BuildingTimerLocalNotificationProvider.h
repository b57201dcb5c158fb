#pragma once
#include "telemetry/BaseLocalNotificationProvider.h"

namespace tw {

// A reminder for when the earliest running timed construction of the registry's sites ends;
// none when no construction is running.
class BuildingTimerLocalNotificationProvider : public MandatoryLocalNotificationProvider {
 public:
  bool CreateNotification(LocalNotificationData& out) const override;
  // The smallest whole seconds left over the running constructions (more than 0), or -1.
  static int EarliestConstructionSeconds();
};

}  // namespace tw
