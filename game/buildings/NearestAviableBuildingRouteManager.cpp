/*
 * Decides when guidance to the nearest available building is shown, and tells listeners by raising
 * a show or a hide event. CheckRoute makes the decision; it runs on a timer, when money is added,
 * when an interaction ends and at the tutorial's end. Showing needs guidance to be allowed, no
 * interaction under way and a site from the registry.
 */
#include "buildings/NearestAviableBuildingRouteManager.h"

#include "buildings/BuildingGlobalController.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/StateHash.h"

namespace tw {

void NearestAviableBuildingRouteManager::OnEnable() {
  subscriptions_ += BuildingGlobalController::OnTutorialEnd.Subscribe([this] { TutorialEnd(); });
  subscriptions_ += MoneyGlobalController::OnMoneyAdded.Subscribe([this](int, std::string_view) { CheckRoute(); });
}

void NearestAviableBuildingRouteManager::OnDisable() { subscriptions_.Clear(); }

void NearestAviableBuildingRouteManager::Update() {
  timerDelay += Time::Get().DeltaTime();
  if (timerDelay > checkDelay) {
    // Restarting from 0 drops the overshoot, so checks come slightly further apart than
    // checkDelay.
    timerDelay = 0;
    CheckRoute();
  }
}

void NearestAviableBuildingRouteManager::CheckRoute() {
  if (canShowRoute && !isInteracting) {
    if (BuildingGlobalController* registry = buildGlobalController.Get()) {
      if (Transform* site = registry->ShowNearestAviableBuilding(playerTrans ? &playerTrans->transform() : nullptr)) {
        OnNeedShowRoute.Raise(site);
        return;
      }
    }
  }
  // Every failed condition ends here, so hide can be raised again and again with no route showing,
  // and listeners must tolerate that.
  OnNeedHideRoute.Raise();
}

// The check comes first and hides, as guidance is not allowed yet: the first arrow waits for the
// next check.
void NearestAviableBuildingRouteManager::TutorialEnd() {
  CheckRoute();
  canShowRoute = true;
}

void NearestAviableBuildingRouteManager::StartInteracting() {
  // The flag makes timer and money checks keep hiding the route until EndInteracting clears it.
  isInteracting = true;
  OnNeedHideRoute.Raise();
}

void NearestAviableBuildingRouteManager::EndInteracting() {
  isInteracting = false;
  CheckRoute();
}

void NearestAviableBuildingRouteManager::EndInteracting(Transform*) { EndInteracting(); }

// No flag changes here, so the next check may show the route again.
void NearestAviableBuildingRouteManager::HideRoute() { OnNeedHideRoute.Raise(); }

void NearestAviableBuildingRouteManager::HashState(StateHash& hash) const {
  hash.Add(canShowRoute).Add(isInteracting).Add(timerDelay);
}

}  // namespace tw
