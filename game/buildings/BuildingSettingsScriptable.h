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

  bool operator==(const BuildingInfo&) const = default;
};
TW_RECORD(BuildingInfo, name, buildingType, discription, safetyValue, incomeValue, sprite, price, rawSprite)

// The building catalogue asset ("BuildingsSettingsComponent"): every kind's texts, price, safety
// points, income and pictures, the two fence prices, and one "discovered" flag per kind in the
// preference store so a kind is introduced only once.
class BuildingSettingsScriptable {
 public:
  static constexpr std::string_view kAssetKind = "BuildingSettingsScriptable";
  // Prefix of the discovered-flag keys, followed by the BuildingType's name.
  static constexpr const char* firstBuildingOfCurrentTypeBuilded = "TypeOfBuildingHasAlreadyBeenBuilt";
  static constexpr int kFallbackPrice = 100;
  static constexpr const char* kMissingKindError =
      "cant find value with current building type in list of buildings information";

  std::vector<BuildingInfo> buildingInfoList;
  int cost_fence_1 = 0;
  int cost_fence_2 = 0;
  std::string _incomeSpriteFormat;
  std::string _safetySpriteFormat;

  // The scene's catalogue ("BuildingsSettingsComponent"), or an empty one (every lookup then
  // falls back) when the asset is missing. Valid while the engine runs.
  static const BuildingSettingsScriptable& Current();

  // The kind's record; the first record of the list when the kind is missing (an empty record for
  // an empty list).
  BuildingInfo GetBuildingInfo(BuildingType type) const;
  BuildingInfo GetFirstElement() const;
  // The kind's price; 100 when it is missing or its price is 0 or less.
  int GetBuildingPrice(BuildingType type) const;
  // Missing kinds log an error and give "New type of building!", 0, 0 and no picture.
  std::string GetDescription(BuildingType type) const;
  int GetSafetyValue(BuildingType type) const;
  int GetIncomeValue(BuildingType type) const;
  std::string GetPopupSprite(BuildingType type) const;
  std::string GetRawSprite(BuildingType type) const;
  // A fence price of 0 or less would make the fence free yet impossible to complete (a site
  // completes only when money is paid in): such a price is sold as 100, with a warning.
  int PriceFence_1() const { return PositiveFencePrice(cost_fence_1, "cost_fence_1"); }
  int PriceFence_2() const { return PositiveFencePrice(cost_fence_2, "cost_fence_2"); }
  // What a site of that kind and fence number costs.
  int SitePrice(BuildingType type, int fenceID) const;
  const std::string& IncomeSpriteFormat() const { return _incomeSpriteFormat; }
  const std::string& SafetySpriteFormat() const { return _safetySpriteFormat; }

  static bool WasBuildingTypeDiscovered(BuildingType type);
  static void SaveDiscoveryOfCurrentBuildingType(BuildingType type);
  static void SetDiscoveryToZero(BuildingType type);
  static void PrintDiscoveryStatus(BuildingType type);
  // The kind's discovered-flag key: the prefix and the value name.
  static std::string NameConstructor(BuildingType type);

 private:
  // The first record of the kind, or the empty record; `found` says whether it differs from the
  // empty record (a record that is empty but for kind 0 counts as missing).
  BuildingInfo Find(BuildingType type, bool& found) const;
  static int PositiveFencePrice(int price, const char* field);
};
TW_RECORD(BuildingSettingsScriptable, buildingInfoList, cost_fence_1, cost_fence_2, _incomeSpriteFormat,
          _safetySpriteFormat)

}  // namespace tw
