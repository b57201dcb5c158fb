#pragma once
#include <functional>
#include <string>
#include <vector>

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingPopup.h"
#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "buildings/SafetyData.h"
#include "content/BeachBuildings.h"
#include "content/BeachLayout.h"
#include "core/GameLayers.h"
#include "core/MoneyGlobalController.h"
#include "core/SettingsScriptable.h"
#include "core/StaticScriptableGetter.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/SphereCollider.h"
#include "platform/presentation/Animator.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/Label.h"
#include "tests/support/game/GameTest.h"

namespace tw::testing {

using content::SiteLayout;

// A small catalogue: Bar earns, Watchtowers bring safety, Restaurant has both, fences by number.
inline const char* kTestCatalogue = R"({
  "buildingInfoList": [
    {"name": "Bar", "buildingType": 14, "discription": "Drinks", "safetyValue": 0, "incomeValue": 5,
     "sprite": "bar", "price": 25, "rawSprite": "raw_bar"},
    {"name": "Tower", "buildingType": 6, "discription": "Watch", "safetyValue": 4, "incomeValue": 0,
     "sprite": "tower", "price": 30, "rawSprite": "raw_tower"},
    {"name": "Restaurant", "buildingType": 17, "discription": "Line one\\nLine two", "safetyValue": 3,
     "incomeValue": 8, "sprite": "restaurant", "price": 40, "rawSprite": "raw_restaurant"},
    {"name": "Fence", "buildingType": 1, "discription": "", "safetyValue": 0, "incomeValue": 0,
     "sprite": "fence", "price": 1, "rawSprite": "raw_fence"},
    {"name": "Second bar", "buildingType": 14, "discription": "Never read", "safetyValue": 0, "incomeValue": 99,
     "sprite": "bar2", "price": 999, "rawSprite": "raw_bar2"}
  ],
  "cost_fence_1": 20,
  "cost_fence_2": 30,
  "_incomeSpriteFormat": "<sprite name=income>",
  "_safetySpriteFormat": "<sprite name=safety>"
})";

inline SiteLayout Site(std::string id, std::string kind, int zone, Vec3 position = {}, int fenceID = 0,
                       int timedSeconds = 0) {
  SiteLayout s;
  s.id = std::move(id);
  s.kind = std::move(kind);
  s.zone = zone;
  s.position = position;
  s.fenceID = fenceID;
  s.timedSeconds = timedSeconds;
  return s;
}

// Sites under a registry, as the beach builds them, in a scene of their own with the coin
// service, the popup and (for fences) a map of three zones. Restart() keeps the data folder and
// the preferences; Load() builds the scene again over them.
class BuildingsTest : public GameTest {
 protected:
  std::string settingsJson = R"({"delayBeforeInteracting": 0.5, "delayMoneyJob": 0.1, "moneyPerJob": 10})";
  std::string catalogueJson = kTestCatalogue;
  std::vector<SiteLayout> sites;
  // Runs while the scene is assembled, after the sites.
  std::function<void(Scene&)> extra;

  // Builds the scene; with `firstFrame` false the first frame (every Start) is left to the test,
  // so it can listen first (a scene load drops the listeners of static events).
  void Load(bool firstFrame = true) {
    Resources::Get().Provide(StaticScriptableGetter::kSettingsName, *FromJsonText<SettingsScriptable>(settingsJson));
    Resources::Get().Provide(StaticScriptableGetter::kBuildingsName,
                             *FromJsonText<BuildingSettingsScriptable>(catalogueJson));
    SafetyData safety;
    safety.safetyScoresPerLevel = {0, 50, 100};
    Resources::Get().Provide(SafetyData::kResourceName, safety);
    SceneManager::Get().Register(1, "sites", [this](Scene& scene) { Build(scene); });
    SceneManager::Get().LoadSceneNow(1);
    if (firstFrame) Step();
  }

  void Build(Scene& scene) {
    GameObject& coins = scene.CreateObject("Coins");
    auto& system = coins.AddComponent<MoneySceneSystem>();
    system.prespawnAmount = 8;
    system.spawnPrefab = {"Coin", [](GameObject& o) {
                            o.SetLayer(Layers::MoneyCollider);
                            o.AddComponent<Animator>();
                            o.AddComponent<SphereCollider>(0.3f).isTrigger = true;
                            o.AddComponent<MoneyFlyingComponent>();
                          }};
    GameObject& map = scene.CreateObject("Map");
    auto& manager = map.AddComponent<MapManager>();
    for (int zone = 0; zone < 3; ++zone) {
      GameObject& a = scene.CreateObject("Area" + std::to_string(zone), &map);
      auto& area = a.AddComponent<MapArea>();
      area.location = Location::Ground;
      area.areaGroupIndex = zone;
      manager.mapAreasList.push_back(&area);
    }
    GameObject& popupObject = scene.CreateObject("Popup");
    auto& popup = popupObject.AddComponent<BuildingPopup>();
    for (Ref<Label>* field : {&popup.descriptionText, &popup.nameText, &popup.popupName, &popup.okBtnText})
      *field = &scene.CreateObject("Text", &popupObject).AddComponent<Label>();
    GameObject& registryObject = scene.CreateObject("Buildings");
    auto& registry = registryObject.AddComponent<BuildingGlobalController>();
    content::TerrainLayout flat;
    for (const SiteLayout& s : sites) content::BuildBuildingSite(scene, registryObject, s, flat, registry);
    if (extra) extra(scene);
  }

  BuildingGlobalController& Registry() { return *BuildingGlobalController::Instance(); }
  BuildingController& SiteNamed(const std::string& id) {
    for (auto& ref : Registry().buildingControllersList)
      if (ref && ref->GetUniqueId() == id) return *ref;
    ADD_FAILURE() << "no site " << id;
    return *Registry().buildingControllersList.front();
  }

  // Stands in the site for `steps` physics steps (the interaction space's calls, made directly).
  void Stand(BuildingController& site, int steps, bool leave = true) {
    site.OnInteractionStart();
    for (int i = 0; i < steps; ++i) site.OnInteracting();
    if (leave) site.OnInteractionEnd();
  }
  // Pays the site in full and lets it grow.
  void Complete(BuildingController& site) {
    MoneyGlobalController::AddMoney(site.GetBuildingState().MoneyLeft(), "test");
    Stand(site, 1000);
    Step(40);
  }
  std::string SavedText() {
    std::string text;
    DataFolder::Get().ReadText(BuildingGlobalController::saveFileName, text);
    return text;
  }
};

}  // namespace tw::testing
