#pragma once
#include <memory>

#include "core/SettingsScriptable.h"
#include "platform/resources/Resources.h"

namespace tw {

class UpgradesScriptable;
class BuildingSettingsScriptable;
class BoosterSettingsScriptable;

// The four settings assets by resource name, loaded through the engine's resources (which cache
// them). Each accessor answers null, with an error line naming the resource, when the asset is
// missing or is not of its type.
//
// The game's core sits below the subsystems that own three of the assets, so it names their
// types without seeing them: each accessor is completed where it is called, by a caller that
// includes the asset's own header.
class StaticScriptableGetter {
 public:
  static constexpr const char* kSettingsName = "SettingsComponent";
  static constexpr const char* kUpgradesName = "UpgradesComponent";
  static constexpr const char* kBuildingsName = "BuildingsSettingsComponent";
  static constexpr const char* kBoostersName = "BoosterSettingsComponent";

  static std::shared_ptr<const SettingsScriptable> Settings() {
    return Resources::Get().Load<SettingsScriptable>(kSettingsName);
  }
  template <class Asset = UpgradesScriptable>
  static std::shared_ptr<const Asset> UpgradesInfo() {
    return Resources::Get().Load<Asset>(kUpgradesName);
  }
  template <class Asset = BuildingSettingsScriptable>
  static std::shared_ptr<const Asset> BuildingsInfo() {
    return Resources::Get().Load<Asset>(kBuildingsName);
  }
  template <class Asset = BoosterSettingsScriptable>
  static std::shared_ptr<const Asset> BoostersInfo() {
    return Resources::Get().Load<Asset>(kBoostersName);
  }
};

}  // namespace tw
