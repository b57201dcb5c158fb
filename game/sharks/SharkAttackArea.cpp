/*
 * Marks an area as protected once its building site is finished, either during play, through the
 * site's event, or before Start, where a site already built sets the flag without raising the
 * area's event.
 */
#include "sharks/SharkAttackArea.h"

#include "buildings/BuildingController.h"

namespace tw {

void SharkAttackArea::OnEnable() {
  BuildingController* site = building.Get();
  // Nothing here unsubscribes on disable, so built_.Active() keeps a second enable from
  // subscribing twice.
  if (!site || site->GetBuildingState().isBuilded || built_.Active()) return;
  built_ = site->OnBuildingBuilded.Subscribe([this] {
    built_.Reset();
    MarkTrapBuilded();
  });
}

void SharkAttackArea::Start() {
  if (const BuildingController* site = building.Get(); site && site->GetBuildingState().isBuilded) isTrapBuilded = true;
}

void SharkAttackArea::OnDestroy() { built_.Reset(); }

void SharkAttackArea::MarkTrapBuilded() {
  if (isTrapBuilded) return;
  OnSharkTrapBuildingBuildedInThisArea.Raise();
  isTrapBuilded = true;
}

}  // namespace tw
