/*
 * Picks a building site the wallet can finish, sends the lifeguard to its centre and keeps it
 * standing there while it pays. Choose carries the current site from call to call in site_, checks
 * that it is still valid, and searches for another only when none is held. The search goes through
 * PickSite, which hands over to PickKnownSite for a novice. NextSiteMoneyLeft changes no state and
 * gives the shop decision a sum to save for, while PopupButton runs on a frame count of its own.
 */
#include "app/AutopilotBuilding.h"

#include <cmath>
#include <limits>

#include "app/AutopilotNovice.h"
#include "app/AutopilotPacing.h"
#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingPopup.h"
#include "buildings/FenceBuildingComponent.h"
#include "buildings/KeepInsideArea.h"
#include "buildings/MapManager.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace tw::app {

namespace {

// A site inside a closed zone waits for its fence: walking at it would hold the lifeguard at the rope.
bool Reachable(const GameObject& lifeguard, const BuildingController& site) {
  // Without a KeepInsideArea on the lifeguard no zone counts as closed, so every site passes.
  const KeepInsideArea* bounds = lifeguard.GetComponent<KeepInsideArea>();
  const Vec3 p = site.transform().Position();
  return !bounds || !bounds->IsBlocked(p.x, p.z);
}

// The wallet must cover the whole remainder, not just a first instalment: with 40 left to pay, 40
// coins pass and 39 do not.
bool Affordable(const BuildingController& site) {
  const BuildingState& s = site.GetBuildingState();
  return !s.IsDone() && site.gameObject().ActiveInHierarchy() && s.MoneyLeft() <= MoneyGlobalController::CurrentMoney();
}

// Decides when Choose turns from walking to standing. The box is shrunk by kInside on every side,
// so the lifeguard stops a little way in rather than on the edge; a site without a box gets a
// square reaching 1 unit each way from its centre.
bool Inside(const BuildingController& site, Vec3 p) {
  const GameObject* space = site.interactionSpace.Get();
  const BoxCollider* box = space ? space->GetComponent<BoxCollider>() : nullptr;
  const Vec3 c = site.transform().Position();
  const float hx = box ? box->size.x * 0.5f - kInside : 1.0f;
  const float hz = box ? box->size.z * 0.5f - kInside : 1.0f;
  return std::fabs(p.x - c.x) < hx && std::fabs(p.z - c.z) < hz;
}

}  // namespace

// Applied to the site already held as well as to new candidates, so barring a site also ends an
// errand under way. Distance is measured on the ground, ignoring height.
bool AutopilotBuilding::Allowed(const GameObject& lifeguard, const BuildingController& site, float reach,
                                const Barred& barred) {
  if (barred(site)) return false;
  return reach <= 0 || Vec2::Distance(site.transform().Position().XZ(), lifeguard.transform().Position().XZ()) <= reach;
}

// Unlike PickSite, this gives fences no priority and asks for no opened zone: the nearest site
// that passes wins. Knows comes last in the test because it may have to search the edge
// indicators.
BuildingController* AutopilotBuilding::PickKnownSite(const GameObject& lifeguard, float reach,
                                                     const Barred& barred) const {
  BuildingGlobalController* registry = BuildingGlobalController::Instance();
  if (!registry) return nullptr;
  BuildingController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : registry->buildingControllersList) {
    BuildingController* site = ref.Get();
    if (!site || !Affordable(*site) || !Reachable(lifeguard, *site) || !Allowed(lifeguard, *site, reach, barred) ||
        !AutopilotNovice::Knows(site->gameObject()))
      continue;
    // A locked fence only shows its popup.
    if (const auto* fence = site->gameObject().GetComponent<FenceBuildingComponent>();
        fence && !fence->AviableToBuildFence())
      continue;
    const float d = Vec3::Distance(site->transform().Position(), lifeguard.transform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = site;
    }
  }
  return best;
}

BuildingController* AutopilotBuilding::PickSite(const GameObject& lifeguard, float reach, const Barred& barred) const {
  if (novice_) return PickKnownSite(lifeguard, reach, barred);
  BuildingGlobalController* registry = BuildingGlobalController::Instance();
  if (!registry) return nullptr;
  // The current zone's nearest affordable site first, as the guidance would point.
  if (Transform* t = registry->ShowNearestAviableBuilding(&lifeguard.transform()))
    if (auto* site = t->gameObject().GetComponent<BuildingController>();
        site && Affordable(*site) && Reachable(lifeguard, *site) && Allowed(lifeguard, *site, reach, barred))
      return site;
  // Then a fence that may be bought, then (once a new zone is open) any other site within reach.
  const MapManager* map = MapManager::Instance();
  // With no MapManager this stays false, leaving only the guided site and fences to choose from.
  const bool beyondFirstZone = map && map->LastOpenZone() > 0;
  BuildingController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : registry->buildingControllersList) {
    BuildingController* site = ref.Get();
    if (!site || !Affordable(*site) || !Reachable(lifeguard, *site) || !Allowed(lifeguard, *site, reach, barred))
      continue;
    const auto* fence = site->gameObject().GetComponent<FenceBuildingComponent>();
    if (fence ? !fence->AviableToBuildFence() : !beyondFirstZone) continue;
    const float d = Vec3::Distance(site->transform().Position(), lifeguard.transform().Position());
    // The first fence in list order that passes wins outright, however far it is and even if a
    // nearer ordinary site is already held in best.
    if (fence) return site;
    if (d < bestDistance) {
      bestDistance = d;
      best = site;
    }
  }
  return best;
}

// Autopilot::CanSpare weighs a purchase against this sum. With 100 coins and a price of 30, a
// cheapest site needing 150 allows it (50 short, more than 30), while one needing 120 does not (20
// short).
int AutopilotBuilding::NextSiteMoneyLeft(const GameObject& lifeguard) const {
  BuildingGlobalController* registry = BuildingGlobalController::Instance();
  if (!registry) return -1;
  // Affordable or not: every site of the open zones (a closed one cannot be reached), and a fence
  // only once it may be bought. Saving for the cheapest of them is what buildings first means.
  int cheapest = -1;
  for (const auto& ref : registry->buildingControllersList) {
    const BuildingController* site = ref.Get();
    if (!site || site->GetBuildingState().IsDone() || !site->gameObject().ActiveInHierarchy() ||
        !Reachable(lifeguard, *site))
      continue;
    if (const auto* fence = site->gameObject().GetComponent<FenceBuildingComponent>();
        fence && !fence->AviableToBuildFence())
      continue;
    const int left = site->GetBuildingState().MoneyLeft();
    // The -1 also marks that nothing has been found yet, so the first site that passes is taken
    // whatever it needs.
    if (cheapest < 0 || left < cheapest) cheapest = left;
  }
  return cheapest;
}

AutopilotBuilding::Action AutopilotBuilding::Choose(const GameObject& lifeguard, bool mayStart, float reach,
                                                    const Barred& barred, Vec3& target) {
  BuildingController* site = site_.Get();
  // Decide may ask twice in a frame, first with a reach of 30 and then with 0. A held site 45 away
  // is dropped by the first call, and the second can choose it again only if mayStart is true.
  if (site && (site->GetBuildingState().IsDone() || !site->gameObject().ActiveInHierarchy() ||
               !Allowed(lifeguard, *site, reach, barred)))
    site = nullptr;
  if (!site && mayStart) site = PickSite(lifeguard, reach, barred);
  // Stored before the returns below because Autopilot::Errand reads Site() straight after this
  // call as its stall guard key.
  site_ = site;
  if (!site) return Action::None;
  const Vec3 from = lifeguard.transform().Position();
  // Must come before the check on the remaining price: inside, a wallet of 20 against 50 still to
  // pay keeps standing, while outside the same numbers end the errand.
  if (Inside(*site, from)) {
    // Standing pays only while the wallet holds something.
    if (MoneyGlobalController::CurrentMoney() > 0) return Action::Stand;
    site_ = nullptr;
    return Action::None;
  }
  // Not enough money any more (spent elsewhere) and not there yet: give the errand up.
  if (site->GetBuildingState().MoneyLeft() > MoneyGlobalController::CurrentMoney()) {
    site_ = nullptr;
    return Action::None;
  }
  target = site->transform().Position();
  return Action::Walk;
}

bool AutopilotBuilding::PopupButton(Vec2& at) {
  BuildingPopup* popup = BuildingPopup::Instance();
  if (!popup || !popup->IsOpen()) {
    // Starting again from zero gives each newly opened popup its full reading time.
    popupFrames_ = 0;
    return false;
  }
  // Counts calls, not seconds. Once the limit is reached, the button is offered on every further
  // call until the popup closes, so a tap that did not close it is repeated.
  if (++popupFrames_ < kReadingFrames) return false;
  const Button* button = popup->closeButton.Get();
  const RectTransform* rect = button ? button->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect) return false;
  at = rect->ScreenRect().Center();
  return true;
}

}  // namespace tw::app
