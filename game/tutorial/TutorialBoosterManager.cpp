/*
 * While enabled, waits for a booster's last charge to be spent, then points the route at the
 * station once per stored flag and listens for a station activation, which asks the shop for its
 * booster tab and hides the route.
 */
#include "tutorial/TutorialBoosterManager.h"

#include "buildings/UpgradeBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/BoosterSignals.h"
#include "tutorial/TutorialRouteController.h"
#include "tutorial/TutorialShopRequests.h"

namespace tw {

void TutorialBoosterManager::OnEnable() {
  lastCharge_ = BoosterSignals::LastChargeSpent.Subscribe([this](BoosterType) { StartTutorial(); });
}

void TutorialBoosterManager::OnDisable() {
  lastCharge_.Reset();
  stationUsed_.Reset();
}

void TutorialBoosterManager::StartTutorial() {
  if (PlayerPrefs::GetInt(boosterTutorPrefName, 0) != 0) return;
  // Stored before the station is used, so leaving the game halfway does not bring the tutorial
  // back.
  PlayerPrefs::SetInt(boosterTutorPrefName, 1);
  GameObject* station = upgradeBuilding.Get();
  if (TutorialRouteController* route = TutorialRouteController::Instance())
    route->ShowRoute(station ? &station->transform() : nullptr, true, Vec3{});
  stationUsed_ = UpgradeBuilding::OnUpgradeBuildingActivated.Subscribe([this] { StationUsed(); });
}

void TutorialBoosterManager::StationUsed() {
  stationUsed_.Reset();
  TutorialShopRequests::ActivateBoosterTab.Raise();
  if (TutorialRouteController* route = TutorialRouteController::Instance()) route->HideRoute();
}

}  // namespace tw
