#pragma once
#include <memory>

#include "buildings/BuildingSettingsScriptable.h"
#include "core/SettingsScriptable.h"
#include "progression/BoosterSettingsScriptable.h"
#include "progression/UpgradesScriptable.h"

namespace tw {

// The four settings assets by resource name, loaded through the engine's resources (which cache
// them). Each accessor answers null, with an error line naming the resource, when the asset is
// missing or is not of its type.
class StaticScriptableGetter {
 public:
  static constexpr const char* kSettingsName = "SettingsComponent";
  static constexpr const char* kUpgradesName = "UpgradesComponent";
  static constexpr const char* kBuildingsName = "BuildingsSettingsComponent";
  static constexpr const char* kBoostersName = "BoosterSettingsComponent";

  static std::shared_ptr<const SettingsScriptable> Settings();
  static std::shared_ptr<const UpgradesScriptable> UpgradesInfo();
  static std::shared_ptr<const BuildingSettingsScriptable> BuildingsInfo();
  static std::shared_ptr<const BoosterSettingsScriptable> BoostersInfo();
};

}  // namespace tw
