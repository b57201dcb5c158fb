/*
 * Turns the soonest finish among the running timed constructions into one reminder.
 * EarliestConstructionSeconds scans the registry's sites, and CreateNotification adds its result
 * to the current time, leaving `out` untouched when there is nothing to announce.
 */
#include "buildings/BuildingTimerLocalNotificationProvider.h"

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/TimedBuildingComponent.h"
#include "platform/clock/Clock.h"

namespace tw {

int BuildingTimerLocalNotificationProvider::EarliestConstructionSeconds() {
  const BuildingGlobalController* registry = BuildingGlobalController::Instance();
  if (!registry) return -1;
  int earliest = -1;
  for (const auto& ref : registry->buildingControllersList) {
    const BuildingController* site = ref.Get();
    if (!site) continue;
    // Only a construction under way: the time left of one never started is no time at all.
    const BuildingState& state = site->GetBuildingState();
    if (!state.IsBuildingStarted() || state.isBuilded) continue;
    const TimedBuildingComponent* timed = site->TimedBuilding();
    if (!timed) continue;
    const int left = timed->TimeLeft();
    // A site with no time left is skipped, and a negative `earliest` means none chosen yet: 90, 0
    // and 40 seconds left give 40.
    if (left > 0 && (earliest < 0 || left < earliest)) earliest = left;
  }
  return earliest;
}

bool BuildingTimerLocalNotificationProvider::CreateNotification(LocalNotificationData& out) const {
  const int seconds = EarliestConstructionSeconds();
  if (seconds <= 0) return false;
  out = CreateNotificationInternal();
  // Set after the assignment above, which replaces the whole record.
  out.FireTime = Clock::Get().Now().AddSeconds(seconds);
  return true;
}

}  // namespace tw
