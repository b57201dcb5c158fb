/*
 * Switches a fence between its locked and unlocked look, and shows or hides the sites behind it to
 * match. Awake finds the registry and the site, which Start needs to settle the first state. A
 * fence still locked then listens to the registry, and BuildingsChanged checks again on each event
 * until the fence unlocks.
 */
#include "buildings/FenceBuildingComponent.h"

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "platform/core/GameObject.h"

namespace tw {

void FenceBuildingComponent::Awake() {
  buildingGlobalController = gameObject().GetComponentInParent<BuildingGlobalController>();
  buildingController = gameObject().GetComponent<BuildingController>();
}

bool FenceBuildingComponent::AviableToBuildFence() const {
  const BuildingGlobalController* registry = buildingGlobalController.Get();
  // Without a registry the fence counts as locked, and as Start then has nothing to subscribe to,
  // it keeps that look.
  return registry && registry->IsFenceAviableToUnlock(fenceID);
}

void FenceBuildingComponent::Start() {
  BuildingGlobalController* registry = buildingGlobalController.Get();
  if (AviableToBuildFence()) {
    SetImage(false);
    if (registry) registry->ShowClosedAreaBuildings(fenceID);
    return;
  }
  if (registry) changed_ = registry->OnBuildingBuilded.Subscribe([this] { BuildingsChanged(); });
  SetImage(true);
  if (registry) registry->HideClosedAreaBuildings(fenceID);
}

void FenceBuildingComponent::OnDestroy() { changed_.Reset(); }

void FenceBuildingComponent::BuildingsChanged() {
  BuildingGlobalController* registry = buildingGlobalController.Get();
  if (AviableToBuildFence()) {
    SetImage(false);
    // Unlocking is final for this run: with the subscription gone, no later building event can
    // lock the fence again.
    changed_.Reset();
    if (registry) registry->ShowClosedAreaBuildings(fenceID);
  } else {
    SetImage(true);
    if (registry) registry->HideClosedAreaBuildings(fenceID);
  }
}

void FenceBuildingComponent::SetImage(bool isLocked) {
  lockedLook_ = isLocked;
  const BuildingController* site = buildingController.Get();
  const bool built = site && site->GetBuildingState().isBuilded;
  if (GameObject* o = lockedObj.Get()) o->SetActive(isLocked);
  // The price needs an unlocked fence that is not yet built, whereas the swirl below needs only
  // the unlocking. A missing site counts as not built.
  if (GameObject* o = priceObj.Get()) o->SetActive(!isLocked && !built);
  if (GameObject* o = gipnozSprite.Get()) o->SetActive(!isLocked);
  if (GameObject* o = particle.Get()) o->SetActive(false);
}

}  // namespace tw
