/*
 * Takes one snapshot when the tutorial is first seen to be over and a second once the period has
 * passed, then leaves the figures alone.
 */
#include "app/FirstMinutesSummary.h"

#include "app/BuildingsSummary.h"
#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "population/NPCManager.h"

namespace tw::app {

int FirstMinutesSummary::SitesPaid() {
  const BuildingGlobalController* registry = BuildingGlobalController::Instance();
  if (!registry) return 0;
  int paid = 0;
  for (const auto& ref : registry->buildingControllersList)
    if (const BuildingController* site = ref.Get(); site && site->GetBuildingState().IsDone()) ++paid;
  return paid;
}

void FirstMinutesSummary::Watch(double now, double tutorialSeconds, const BuildingsSummary& buildings) {
  if (startedAt_ < 0) {
    if (tutorialSeconds < 0) return;
    // The period runs from the tutorial's end, not from this call: an end at 120 closes at the
    // first call from 420 on.
    startedAt_ = tutorialSeconds;
    safetyAtStart_ = buildings.SafetyScore();
    sitesAtStart_ = SitesPaid();
  }
  // A count of zero or more marks the second snapshot as taken.
  if (sitesBuilt_ >= 0 || now < startedAt_ + kSeconds) return;
  safetyAtEnd_ = buildings.SafetyScore();
  sitesBuilt_ = SitesPaid() - sitesAtStart_;
  const NPCManager* npcs = NPCManager::Instance();
  drownedAtEnd_ = npcs ? static_cast<int>(npcs->drownedNPCList.size()) : 0;
}

}  // namespace tw::app
