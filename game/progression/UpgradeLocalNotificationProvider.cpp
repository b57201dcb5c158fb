/*
 * Gates the scheduled reminder on the upgrade system: without an instance, or with no upgrades, it
 * returns false and leaves out untouched.
 */
#include "progression/UpgradeLocalNotificationProvider.h"

#include "progression/PlayerUpgradeSystem.h"

namespace tw {

bool UpgradeLocalNotificationProvider::CreateNotification(DateTime date, LocalNotificationData& out) const {
  const PlayerUpgradeSystem* upgrades = PlayerUpgradeSystem::Instance();
  if (!upgrades || !upgrades->HasUpgrades()) return false;
  return ScheduleLocalNotificationProvider::CreateNotification(date, out);
}

}  // namespace tw
