#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "buildings/BuildingType.h"
#include "platform/storage/JsonRecord.h"

namespace tw {

// One building kind of the catalogue. Pictures are sprite names.
struct BuildingInfo {
  std::string name;
  BuildingType buildingType = BuildingType::SimpleBuilding;
  // Line breaks written as the two characters backslash and n.
  std::string discription;
  int safetyValue = 0;
  int incomeValue = 0;
  std::string sprite;
  int price = 0;
  std::string rawSprite;
};
TW_RECORD(BuildingInfo, name, buildingType, discription, safetyValue, incomeValue, sprite, price, rawSprite)

// The building catalogue asset ("BuildingsSettingsComponent").
class BuildingSettingsScriptable {
 public:
  static constexpr std::string_view kAssetKind = "BuildingSettingsScriptable";
  // Prefix of the discovered-flag keys, followed by the BuildingType's name.
  static constexpr const char* firstBuildingOfCurrentTypeBuilded = "TypeOfBuildingHasAlreadyBeenBuilt";

  std::vector<BuildingInfo> buildingInfoList;
  int cost_fence_1 = 0;
  int cost_fence_2 = 0;
  std::string _incomeSpriteFormat;
  std::string _safetySpriteFormat;
};
TW_RECORD(BuildingSettingsScriptable, buildingInfoList, cost_fence_1, cost_fence_2, _incomeSpriteFormat,
          _safetySpriteFormat)

}  // namespace tw
