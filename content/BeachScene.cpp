#include "content/BeachScene.h"

#include <memory>

#include "buildings/AreaShade.h"
#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "clinic/MedicineService.h"
#include "content/BeachBuildings.h"
#include "content/BeachLayout.h"
#include "content/BeachProps.h"
#include "content/BeachSharks.h"
#include "content/BeachTemplates.h"
#include "content/BeachTerrain.h"
#include "content/ConditionHints.h"
#include "content/ShapeBuild.h"
#include "content/UiBuild.h"
#include "core/PauseManager.h"
#include "core/TargetFpsController.h"
#include "economy/MoneyFlyingSystemWhenSpending.h"
#include "economy/MoneyHud.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/CameraFollow.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "population/DrowingAgentsObserver.h"
#include "population/DrownTest.h"
#include "population/NPCCollection_Data.h"
#include "population/NPCDrowningSettingsData.h"
#include "population/NPCManager.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/Statistics.h"

namespace tw::content {

namespace {

// How far inside the terrain's edge the lifeguard must stay.
constexpr float kEdgeMargin = 5.0f;
// Navigation agents beyond the placed holiday-makers: the lifeguard's helpers and new swimmers.
constexpr int kAgentHeadroom = 32;

Location ParseLocation(const std::string& text) {
  if (text == "Ground") return Location::Ground;
  if (text == "GroundWater") return Location::GroundWater;
  if (text != "Water") LogWarning("Map area kind '" + text + "' is unknown; using Water");
  return Location::Water;
}

void BuildMap(Scene& scene, const BeachLayout& layout) {
  GameObject& mapObject = scene.CreateObject("MapManager");
  auto& map = mapObject.AddComponent<MapManager>();
  for (const AreaLayout& a : layout.mapAreas) {
    GameObject& o = scene.CreateObject(a.name, &mapObject);
    o.transform().SetPosition(a.center);
    o.transform().SetLocalScale({a.halfSize.x, 1, a.halfSize.y});
    auto& area = o.AddComponent<MapArea>();
    area.location = ParseLocation(a.location);
    area.areaGroupIndex = a.zone;
    auto& shade = o.AddComponent<ShapeRenderer>();
    shade.kind = ShapeKind::Rect;
    shade.size = {2, 2};
    shade.color = Color::FromBytes(20, 30, 50, 110);
    shade.drawOrder = -500;
    shade.visible = false;
    auto& areaShade = o.AddComponent<AreaShade>();
    areaShade.area = &area;
    areaShade.shade = &shade;
    map.mapAreasList.push_back(&area);
  }
}

void BuildHud(Scene& scene) {
  GameObject& canvasObject = MakeCanvas(scene, "HUD");
  GameObject& panel = scene.CreateObject("MoneyPanel", &canvasObject);
  AddRect(panel, {0, 1}, {170, 56}, {16, -16}, {0, 1});
  auto& background = panel.AddComponent<Image>();
  background.color = Color::FromBytes(20, 40, 60, 150);
  background.raycastTarget = false;
  GameObject& coin = scene.CreateObject("CoinIcon", &panel);
  AddRect(coin, {0, 0.5f}, {34, 34}, {30, 0});
  auto& coinImage = coin.AddComponent<Image>();
  coinImage.color = Color::FromBytes(255, 204, 40);
  coinImage.raycastTarget = false;
  GameObject& text = scene.CreateObject("Balance", &panel);
  auto& textRect = text.AddComponent<RectTransform>();
  textRect.anchorMin = {0, 0};
  textRect.anchorMax = {1, 1};
  textRect.sizeDelta = {-60, 0};
  textRect.anchoredPosition = {28, 0};
  auto& label = text.AddComponent<Label>();
  label.fontSize = 34;
  label.alignment = TextAlignment::Left;
  label.color = Color::FromBytes(255, 244, 214);
  BuildBuildingsInterface(scene, canvasObject);
  panel.AddComponent<MoneyHud>().label = &label;
}

// The clinic on the sand: a white hut with a green cross; its medics gather in front of it.
void BuildClinic(Scene& scene, const BeachLayout& layout, const BeachTemplates& templates) {
  Vec3 at = layout.clinic.position;
  at.y = layout.terrain.HeightAt(at.x, at.z);
  GameObject& clinic = scene.CreateObject("Clinic");
  clinic.transform().SetPosition(at);
  AddShape(clinic, ShapeKind::Rect, {5, 4}, Color::FromBytes(236, 239, 241), 2);
  GameObject& roof = scene.CreateObject("Roof", &clinic);
  auto& r = AddShape(roof, ShapeKind::Ring, {5.6f, 4.6f}, Color::FromBytes(96, 125, 139), 3);
  r.ringThickness = 0.3f;
  GameObject& bar = scene.CreateObject("CrossBar", &clinic);
  AddShape(bar, ShapeKind::Rect, {2.2f, 0.7f}, Color::FromBytes(67, 160, 71), 4);
  GameObject& post = scene.CreateObject("CrossPost", &clinic);
  AddShape(post, ShapeKind::Rect, {0.7f, 2.2f}, Color::FromBytes(67, 160, 71), 4);
  GameObject& door = scene.CreateObject("MedicsPlace", &clinic);
  door.transform().SetLocalPosition({0, 0, 4});
  auto& service = clinic.AddComponent<MedicineService>();
  service._rootObject = &door;
  for (int i = 0; i < layout.clinic.medics; ++i) service._agentsPrefabs.push_back(templates.medic);
}

}  // namespace

void BuildBeachScene(Scene& scene, const BeachSceneOptions& options) {
  std::optional<BeachLayout> loaded = BeachLayout::Load(options.layoutPath);
  if (!loaded) LogWarning("Using the built-in beach");
  const BeachLayout layout = loaded ? std::move(*loaded) : BeachLayout::BuiltIn();
  const BeachTemplates templates = BeachTemplates::Make(layout.rescue, layout.clinic);

  scene.CreateObject("TargetFps").AddComponent<TargetFpsController>();
  scene.CreateObject("PauseManager").AddComponent<PauseManager>();
  scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
  BuildBeachTerrain(scene, layout.terrain);
  BuildMap(scene, layout);
  BuildBeachBuildings(scene, layout);
  BuildBeachProps(scene, layout);

  GameObject& lifeguard = scene.Instantiate(
      MakeLifeguardTemplate({layout.slowYPosition,
                             layout.swimYPosition,
                             {layout.terrain.originX + kEdgeMargin, layout.terrain.originZ + kEdgeMargin},
                             {layout.terrain.originX + layout.terrain.sizeX - kEdgeMargin,
                              layout.terrain.originZ + layout.terrain.sizeZ - kEdgeMargin},
                             layout.rescue}),
      layout.lifeguardPosition);

  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({layout.lifeguardPosition.x, layout.cameraHeight, layout.lifeguardPosition.z});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = layout.cameraOrthographicSize;
  auto& follow = cameraObject.AddComponent<CameraFollow>();
  follow.offset = {0, layout.cameraHeight, 0};
  follow.smoothTime = layout.cameraFollowSmoothing > 0 ? 1.0f / layout.cameraFollowSmoothing : 0.15f;
  follow.SetFollow(&lifeguard.transform());

  GameObject& money = scene.CreateObject("MoneySceneSystem");
  auto& coins = money.AddComponent<MoneySceneSystem>();
  coins.prespawnAmount = layout.coinPoolSize;
  coins.spawnPrefab = templates.coin;
  auto& flights = scene.CreateObject("MoneyFlyingSystemWhenSpending").AddComponent<MoneyFlyingSystemWhenSpending>();
  flights.prespawnAmount = layout.spendingFlightPoolSize;
  flights.moneyModel = templates.spendingCoin;

  GameObject& npcs = scene.CreateObject("NPCManager");
  auto& manager = npcs.AddComponent<NPCManager>();
  auto collection = std::make_shared<NPCCollection_Data>();
  collection->npcPrefabs = templates.tourists;
  manager.npcCollectionData = collection;
  manager.nPCDrowningSettingsData = Resources::Get().Load<NPCDrowningSettingsData>("NPCDrowningSettingsData");
  manager.randomNPCCanDrown = layout.randomNPCCanDrown;
  manager.newRandomNPCCanDrown = layout.newRandomNPCCanDrown;
  npcs.AddComponent<DrowingAgentsObserver>();

  // Room in the crowd for everyone placed, and some for the swimmers the game adds.
  scene.System<NavMeshWorld>().ReserveAgents(static_cast<int>(layout.npcs.size()) + kAgentHeadroom);
  GameObject& people = scene.CreateObject("Holiday-makers");
  for (const PlacedNpc& placed : layout.npcs) {
    const ObjectTemplate* t = templates.Tourist(placed.templateName);
    if (!t) {
      LogWarning("No holiday-maker template named '" + placed.templateName + "'; using the first");
      t = &templates.tourists.front();
    }
    Vec3 p = placed.position;
    p.y = layout.terrain.HeightAt(p.x, p.z);
    scene.Instantiate(*t, p, {}, &people);
  }

  BuildClinic(scene, layout, templates);
  BuildSharks(scene, layout, manager, cameraObject);
  GameObject& telemetry = scene.CreateObject("Telemetry");
  telemetry.AddComponent<Statistics>();
  telemetry.AddComponent<AnalyticsSystem>();

  BuildHud(scene);
  BuildConditionHints(scene);
  if (options.drownTest) scene.CreateObject("DrownTest").AddComponent<DrownTest>();
}

}  // namespace tw::content
