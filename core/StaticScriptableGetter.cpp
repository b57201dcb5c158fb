/*
 * Loads each settings asset by its fixed name and expected type, asking the resources again on
 * every call and keeping no pointer here. Callers share ownership of a const object, so they can
 * read the settings but not change them.
 */
#include "core/StaticScriptableGetter.h"

#include "platform/resources/Resources.h"

namespace tw {

std::shared_ptr<const SettingsScriptable> StaticScriptableGetter::Settings() {
  return Resources::Get().Load<SettingsScriptable>(kSettingsName);
}

std::shared_ptr<const UpgradesScriptable> StaticScriptableGetter::UpgradesInfo() {
  return Resources::Get().Load<UpgradesScriptable>(kUpgradesName);
}

std::shared_ptr<const BuildingSettingsScriptable> StaticScriptableGetter::BuildingsInfo() {
  return Resources::Get().Load<BuildingSettingsScriptable>(kBuildingsName);
}

std::shared_ptr<const BoosterSettingsScriptable> StaticScriptableGetter::BoostersInfo() {
  return Resources::Get().Load<BoosterSettingsScriptable>(kBoostersName);
}

}  // namespace tw
