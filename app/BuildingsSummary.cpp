/*
 * Copies the current building, map and safety figures on each call, while income adds up between
 * calls through a money listener.
 */
#include "app/BuildingsSummary.h"

#include <algorithm>
#include <string_view>

#include "buildings/BuildingGlobalController.h"
#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "buildings/SafetyManager.h"
#include "core/MoneyGlobalController.h"

namespace tw::app {

void BuildingsSummary::Watch() {
  // A second live subscription would count each payment twice.
  if (!moneyAdded_.Active())
    moneyAdded_ = MoneyGlobalController::OnMoneyAdded.Subscribe([this](int amount, std::string_view reason) {
      if (reason == "building_produced") incomeCollected_ += amount;
    });
  // While a manager is absent, its last figures stand.
  if (const BuildingGlobalController* registry = BuildingGlobalController::Instance()) {
    sitesBuilt_ = registry->BuiltCount();
    sitesTotal_ = static_cast<int>(registry->buildingControllersList.size());
  }
  if (const MapManager* map = MapManager::Instance()) {
    zonesOpen_ = map->LastOpenZone() + 1;
    // The highest group index plus one is the total, so areas sharing a group count once: 0, 0 and
    // 1 give 2.
    for (const auto& area : map->MapAreasList())
      if (area) zonesTotal_ = std::max(zonesTotal_, area->areaGroupIndex + 1);
  }
  if (const SafetyManager* safety = SafetyManager::Instance()) {
    safetyScore_ = safety->CurrentSafetyScore;
    safetyLevel_ = safety->CurrentSafetyLevel();
  }
}

}  // namespace tw::app
