#pragma once
#include <string_view>
#include "platform/storage/JsonRecord.h"

namespace tw {

// The kinds of building; the value names also form preference keys.
enum class BuildingType : int {
  SimpleBuilding = 0,
  Fence = 1,
  Clinic = 2,
  Dock = 3,
  PredatorsNets = 4,
  Breakwater = 5,
  Watchtowers = 6,
  Buoys = 7,
  Showers = 8,
  Toilet = 9,
  DressingRoom = 10,
  Sunbeds_Umbrellas = 11,
  IceCream = 12,
  Soda = 13,
  Bar = 14,
  Playground = 15,
  Volleyball = 16,
  Restaurant = 17,
  Waterslide = 18,
};

inline constexpr int kBuildingTypeCount = 19;

// The value's name as written in the enumeration ("Sunbeds_Umbrellas"); "Unknown" for a value
// outside it.
inline std::string_view BuildingTypeName(BuildingType type) {
  static constexpr std::string_view kNames[kBuildingTypeCount] = {
      "SimpleBuilding", "Fence", "Clinic",  "Dock",       "PredatorsNets", "Breakwater",
      "Watchtowers",    "Buoys", "Showers", "Toilet",     "DressingRoom",  "Sunbeds_Umbrellas",
      "IceCream",       "Soda",  "Bar",     "Playground", "Volleyball",    "Restaurant",
      "Waterslide"};
  const int i = static_cast<int>(type);
  if (i >= 0 && i < kBuildingTypeCount) return kNames[i];
  return "Unknown";
}
// Files hold the kind as its number; one outside the list is not a BuildingType.
TW_ENUM_RANGE(BuildingType, BuildingType::SimpleBuilding, BuildingType::Waterslide)

}  // namespace tw
