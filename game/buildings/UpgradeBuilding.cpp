/*
 * Turns the events of an interaction space into opening and closing the shop. Each interaction
 * step adds fixed time, and the shop opens once per visit when the sum reaches the delay from the
 * settings. Both start and end reset the count, so time from separate visits never adds up.
 */
#include "buildings/UpgradeBuilding.h"

#include "core/StaticScriptableGetter.h"
#include "lifeguard/PlayerInteractionSpace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace tw {

void UpgradeBuilding::Awake() {
  if (auto settings = StaticScriptableGetter::Settings()) delay = settings->DelayMoneyJob();
  *trans = &transform();
  GameObject* space = interactionSpace ? interactionSpace.Get() : &gameObject();
  if (auto* events = space->GetComponent<PlayerInteractionSpace>()) {
    spaceEvents_ += events->OnSpaceStartInteract.Subscribe([this] { OnInteractionStart(); });
    spaceEvents_ += events->OnSpaceInteracting.Subscribe([this] { OnInteracting(); });
    spaceEvents_ += events->OnSpaceEndInteract.Subscribe([this] { OnInteractionEnd(); });
  }
}

void UpgradeBuilding::OnDestroy() {
  spaceEvents_.Clear();
  // Cleared only if it still points here, since a newer standing place may have replaced it.
  if (*trans == &transform()) *trans = nullptr;
}

void UpgradeBuilding::OnInteractionStart() {
  localTimer = 0;
  wasActivated = false;
}

void UpgradeBuilding::OnInteracting() {
  localTimer += Time::Get().FixedDeltaTime();
  if (wasActivated || localTimer < delay) return;
  wasActivated = true;
  OnShowShop.Raise();
  OnUpgradeBuildingActivated.Raise();
}

void UpgradeBuilding::OnInteractionEnd() {
  localTimer = 0;
  wasActivated = false;
  // Raised even after a visit too short to open the shop.
  OnHideShop.Raise();
}

}  // namespace tw
