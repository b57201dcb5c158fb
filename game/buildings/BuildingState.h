#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "buildings/BuildingType.h"
#include "platform/storage/JsonRecord.h"

namespace tw {

// The saved progress of one building site. The registry keeps the list and writes it; the site
// holds a pointer to its own entry and changes it in place.
struct BuildingState {
  std::string uniqueID;
  int moneyToBuild = 0;
  int currentMoneyProgress = 0;
  bool isBuilded = false;
  // Always SimpleBuilding in states made by a site; nothing reads it.
  BuildingType buildingType = BuildingType::SimpleBuilding;
  // 0 while no timed construction runs; else when the site was filled, in universal-time ticks
  // of 100 ns since 0001-01-01.
  int64_t buildingStartedTime = 0;

  BuildingState() = default;
  BuildingState(std::string uniqueID_, int moneyToBuild_, int currentMoneyProgress_, bool isBuilded_,
                BuildingType buildingType_)
      : uniqueID(std::move(uniqueID_)),
        moneyToBuild(moneyToBuild_),
        currentMoneyProgress(currentMoneyProgress_),
        isBuilded(isBuilded_),
        buildingType(buildingType_) {}

  bool IsBuildingStarted() const { return buildingStartedTime != 0; }
  // Built, or its timed construction under way: it counts towards its zone.
  bool IsDone() const { return isBuilded || IsBuildingStarted(); }
  int MoneyLeft() const;
};
TW_RECORD(BuildingState, uniqueID, moneyToBuild, currentMoneyProgress, isBuilded, buildingType, buildingStartedTime)

// The root of "BuildingsList.json".
struct BuildingListHolder {
  std::vector<BuildingState> buildingsStateList;
};
TW_RECORD(BuildingListHolder, buildingsStateList)

inline int BuildingState::MoneyLeft() const {
  const int64_t left = static_cast<int64_t>(moneyToBuild) - currentMoneyProgress;
  return left < 0 ? 0 : left > moneyToBuild ? moneyToBuild : static_cast<int>(left);
}

}  // namespace tw
