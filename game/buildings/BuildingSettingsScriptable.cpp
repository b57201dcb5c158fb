/*
 * Looks kinds up in the building catalogue by scanning its list, and puts a fallback in place of a
 * missing kind or an unusable price. The price, text, safety, income and picture getters share
 * Find, whose `found` flag chooses between the record's value and the fallback, while
 * GetBuildingInfo scans on its own and may give another kind's record. The discovery functions are
 * static and use only the preference store, so they need no catalogue.
 */
#include "buildings/BuildingSettingsScriptable.h"

#include "core/PersistentKeys.h"
#include "core/StaticScriptableGetter.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {

const BuildingSettingsScriptable& BuildingSettingsScriptable::Current() {
  // The engine's resources keep the asset alive for as long as the engine runs.
  static const BuildingSettingsScriptable kEmpty;
  const std::shared_ptr<const BuildingSettingsScriptable> asset = StaticScriptableGetter::BuildingsInfo();
  return asset ? *asset : kEmpty;
}

BuildingInfo BuildingSettingsScriptable::Find(BuildingType type, bool& found) const {
  for (const BuildingInfo& info : buildingInfoList) {
    if (info.buildingType == type) {
      // The first match ends the search, so a later duplicate of the kind is never looked at. A
      // SimpleBuilding record with only a price of 50 is found, but one with every field at its
      // default equals the empty record and is not.
      found = !(info == BuildingInfo{});
      return info;
    }
  }
  found = false;
  return {};
}

BuildingInfo BuildingSettingsScriptable::GetBuildingInfo(BuildingType type) const {
  for (const BuildingInfo& info : buildingInfoList)
    if (info.buildingType == type) return info;
  // The caller gets no sign that the kind was missing; only comparing the result's buildingType
  // with the one asked for shows it.
  return GetFirstElement();
}

BuildingInfo BuildingSettingsScriptable::GetFirstElement() const {
  return buildingInfoList.empty() ? BuildingInfo{} : buildingInfoList.front();
}

int BuildingSettingsScriptable::GetBuildingPrice(BuildingType type) const {
  bool found = false;
  const BuildingInfo info = Find(type, found);
  // A missing kind is priced without any log entry; the warning below is for a record that exists
  // with a bad price.
  if (!found) return kFallbackPrice;
  if (info.price <= 0) {
    LogWarning("BuildingsSettingsComponent: {} costs {}; sold for {} instead", BuildingTypeName(type), info.price,
               kFallbackPrice);
    return kFallbackPrice;
  }
  return info.price;
}

std::string BuildingSettingsScriptable::GetDescription(BuildingType type) const {
  bool found = false;
  BuildingInfo info = Find(type, found);
  if (!found) {
    LogError(kMissingKindError);
    return "New type of building!";
  }
  // Line breaks are still the two characters backslash and n here, so whoever displays the text
  // has to convert them.
  return info.discription;
}

int BuildingSettingsScriptable::GetSafetyValue(BuildingType type) const {
  bool found = false;
  const BuildingInfo info = Find(type, found);
  if (!found) LogError(kMissingKindError);
  return found ? info.safetyValue : 0;
}

int BuildingSettingsScriptable::GetIncomeValue(BuildingType type) const {
  bool found = false;
  const BuildingInfo info = Find(type, found);
  if (!found) LogError(kMissingKindError);
  return found ? info.incomeValue : 0;
}

std::string BuildingSettingsScriptable::GetPopupSprite(BuildingType type) const {
  bool found = false;
  BuildingInfo info = Find(type, found);
  if (!found) LogError(kMissingKindError);
  return found ? info.sprite : std::string();
}

std::string BuildingSettingsScriptable::GetRawSprite(BuildingType type) const {
  bool found = false;
  BuildingInfo info = Find(type, found);
  if (!found) LogError(kMissingKindError);
  return found ? info.rawSprite : std::string();
}

int BuildingSettingsScriptable::PositiveFencePrice(int price, const char* field) {
  if (price > 0) return price;
  LogWarning("BuildingsSettingsComponent: {} is {}; a fence costs {} instead", field, price, kFallbackPrice);
  return kFallbackPrice;
}

int BuildingSettingsScriptable::SitePrice(BuildingType type, int fenceID) const {
  // Fences are priced from the two cost fields, never from a catalogue record. Number 1 uses
  // cost_fence_1; any other number, so 2 and 3 alike, uses cost_fence_2.
  if (type != BuildingType::Fence) return GetBuildingPrice(type);
  return fenceID == 1 ? PriceFence_1() : PriceFence_2();
}

std::string BuildingSettingsScriptable::NameConstructor(BuildingType type) {
  // The key depends on the value's name, so renaming a BuildingType loses the flag stored under
  // the old name. Values outside the enumeration all share the name "Unknown" and thus one key.
  return PersistentKeys::Join(firstBuildingOfCurrentTypeBuilded, BuildingTypeName(type));
}

bool BuildingSettingsScriptable::WasBuildingTypeDiscovered(BuildingType type) {
  return PlayerPrefs::GetInt(NameConstructor(type), 0) != 0;
}

void BuildingSettingsScriptable::SaveDiscoveryOfCurrentBuildingType(BuildingType type) {
  PlayerPrefs::SetInt(NameConstructor(type), 1);
}

void BuildingSettingsScriptable::SetDiscoveryToZero(BuildingType type) {
  // The key stays in the store with 0, which reads the same as a key that was never written.
  PlayerPrefs::SetInt(NameConstructor(type), 0);
}

void BuildingSettingsScriptable::PrintDiscoveryStatus(BuildingType type) {
  LogInfo(std::string("Type:")
              .append(BuildingTypeName(type))
              .append(" Status:")
              .append(WasBuildingTypeDiscovered(type) ? "True" : "False"));
}

}  // namespace tw
