/*
 * Puts the closed-zone test before the schedule: without a map or a closed zone it returns false
 * and leaves `out` untouched.
 */
#include "buildings/ZoneUnlockLocalNotificationProvider.h"

#include "buildings/MapManager.h"

namespace tw {

bool ZoneUnlockLocalNotificationProvider::CreateNotification(DateTime date, LocalNotificationData& out) const {
  const MapManager* map = MapManager::Instance();
  if (!map || !map->HasClosedZones()) return false;
  return ScheduleLocalNotificationProvider::CreateNotification(date, out);
}

}  // namespace tw
