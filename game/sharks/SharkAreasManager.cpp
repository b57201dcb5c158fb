/*
 * Keeps the list of shark areas open to attack and answers queries with a position and radius.
 * Awake takes in the first zone's areas; Update waits for MapManager to report a later zone, takes
 * in the second list and disables the component. TakeIn skips protected areas and subscribes to
 * the rest, so a trap built later removes its area from the list.
 */
#include "sharks/SharkAreasManager.h"

#include <algorithm>

#include "buildings/BuildingController.h"
#include "buildings/MapManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/random/Random.h"
#include "sharks/SharkAttackArea.h"

namespace tw {

void SharkAreasManager::Awake() {
  if (!mapManager) mapManager = scene().FindObjectOfType<MapManager>();
  if (sharkAttackAreas_0.empty()) {
    LogError("SharkAreasManager: the first zone has no shark areas; no shark attacks there");
    return;
  }
  // The designer may have filled the active list already.
  const SharkAttackArea* first = sharkAttackAreas_0.front().Get();
  // Finding the first zone's first area in the active list is taken to mean the whole zone is
  // there; adding it again would list areas twice.
  if (first && std::any_of(sharkAttackAreas.begin(), sharkAttackAreas.end(),
                           [first](const Ref<SharkAttackArea>& a) { return a == first; }))
    return;
  TakeIn(sharkAttackAreas_0);
}

void SharkAreasManager::Update() {
  const MapManager* map = mapManager.Get();
  if (!map || map->LastOpenZone() <= 0) return;
  TakeIn(sharkAttackAreas_1);
  SetEnabled(false);
}

void SharkAreasManager::TakeIn(const std::vector<Ref<SharkAttackArea>>& areas) {
  for (const auto& ref : areas) {
    SharkAttackArea* area = ref.Get();
    // A site built in a saved game counts before the area's own first frame has marked it.
    const BuildingController* site = area ? area->Building() : nullptr;
    if (!area || area->isTrapBuilded || (site && site->GetBuildingState().isBuilded)) continue;
    sharkAttackAreas.push_back(area);
    removals_ += area->OnSharkTrapBuildingBuildedInThisArea.Subscribe(
        [this, area] { std::erase_if(sharkAttackAreas, [area](const Ref<SharkAttackArea>& a) { return a == area; }); });
  }
}

bool SharkAreasManager::FirstOpenArea(Area& out) const {
  for (const auto& ref : sharkAttackAreas) {
    const SharkAttackArea* area = ref.Get();
    if (!area || area->isTrapBuilded) continue;
    out = {area->transform().Position(), area->Radius()};
    return true;
  }
  return false;
}

// Draws from the two zone lists, not the active one, so areas of an unopened zone or with a trap
// count too; drawing an empty reference gives false, with no second draw.
bool SharkAreasManager::RandomArea(Area& out) const {
  const size_t count = sharkAttackAreas_0.size() + sharkAttackAreas_1.size();
  if (count == 0) return false;
  // One index over both lists laid end to end: with 3 and 2 areas, 3 means the first of the second
  // list.
  const size_t i = static_cast<size_t>(Random::Get().Range(0, static_cast<int>(count)));
  const SharkAttackArea* area =
      (i < sharkAttackAreas_0.size() ? sharkAttackAreas_0[i] : sharkAttackAreas_1[i - sharkAttackAreas_0.size()]).Get();
  if (!area) return false;
  out = {area->transform().Position(), area->Radius()};
  return true;
}

}  // namespace tw
