/*
 * Raises either a target or a hide signal for the money arrow, and CheckRoute is the one place
 * that decides which. The end of the tutorial, the two coin events and the timer in Update lead
 * into it. An outcome is raised on each check even when nothing changed, so listeners must accept
 * repeats.
 */
#include "buildings/NearestMoneyRouteManager.h"

#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingMoneyProduce.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/StateHash.h"

namespace tw {

void NearestMoneyRouteManager::OnEnable() {
  subscriptions_ += BuildingGlobalController::OnTutorialEnd.Subscribe([this] { TutorialEnd(); });
  subscriptions_ += BuildingMoneyProduce::OnAnyMoneyGenerated.Subscribe([this] { CheckRoute(); });
  subscriptions_ += BuildingMoneyProduce::OnAnyMoneyPickedUp.Subscribe([this] { CheckRoute(); });
}

void NearestMoneyRouteManager::OnDisable() { subscriptions_.Clear(); }

void NearestMoneyRouteManager::Update() {
  timerDelay += Time::Get().DeltaTime();
  // Checks made by the events leave this timer alone, so a periodic check can follow one closely.
  if (timerDelay > checkDelay) {
    timerDelay = 0;
    CheckRoute();
  }
}

void NearestMoneyRouteManager::TutorialEnd() {
  canShowRoute = true;
  CheckRoute();
}

void NearestMoneyRouteManager::CheckRoute() {
  if (canShowRoute) {
    if (BuildingGlobalController* registry = buildGlobalController.Get()) {
      if (Transform* building =
              registry->ShowNearestAviableMoneyBuilding(playerTrans ? &playerTrans->transform() : nullptr)) {
        OnNeedShowRoute.Raise(building);
        return;
      }
    }
  }
  // Reached while the tutorial runs, without a registry, and when no building qualifies.
  OnNeedHideRoute.Raise();
}

void NearestMoneyRouteManager::HashState(StateHash& hash) const { hash.Add(canShowRoute).Add(timerDelay); }

}  // namespace tw
