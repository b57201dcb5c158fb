/*
 * Assembles the playable beach in one pass: it settles on a layout, then creates the world, the
 * lifeguard, the camera, the crowd, the sharks and the interface. The helpers each build one
 * piece, while the last function holds the order and the links between pieces. Those links are
 * pointers handed from step to step or found by searching the scene, so a piece has to exist
 * before the step that uses it. The layout and the templates are locals of that function, and
 * their values are passed on to the components during the build.
 */
#include "content/BeachScene.h"

#include <memory>

#include "buildings/KeepInsideArea.h"
#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "clinic/MedicineService.h"
#include "content/BeachBuildings.h"
#include "content/BeachEdges.h"
#include "content/BeachFeedback.h"
#include "content/BeachIndicators.h"
#include "platform/presentation/ParticleEffect.h"
#include "buildings/ZoneLockLook.h"
#include "content/ZoneOpenedBanner.h"
#include "content/FirstTimeHints.h"
#include "progression/ShopUI.h"
#include "buildings/BuildingPopup.h"
#include "interface/KeyShortcut.h"
#include "content/SafeAreaCameraBias.h"
#include "content/BeachLayout.h"
#include "content/BeachMenus.h"
#include "content/BeachProps.h"
#include "content/BeachSharks.h"
#include "content/BeachShop.h"
#include "content/BeachTemplates.h"
#include "content/BeachTerrain.h"
#include "content/BeachTutorial.h"
#include "content/ConditionHints.h"
#include "content/Palette.h"
#include "content/ShapeBuild.h"
#include "content/UiBuild.h"
#include "core/PauseManager.h"
#include "core/TargetFpsController.h"
#include "economy/MoneyFlyingSystemWhenSpending.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/CameraFollow.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "population/DrowingAgentsObserver.h"
#include "population/DrownTest.h"
#include "population/NPCCollection_Data.h"
#include "population/NPCDrowningSettingsData.h"
#include "population/NPCManager.h"
#include "progression/CapacityText.h"
#include "progression/PlayerUpgradeEventSender.h"
#include "progression/PlayerUpgradeSystem.h"
#include "sharks/SharkManager.h"
#include "sharks/SharkTest.h"
#include "tutorial/TutorialManager.h"

namespace tw::content {

namespace {

// How far inside the terrain's edge the lifeguard must stay.
constexpr float kEdgeMargin = 5.0f;
// Navigation agents beyond the placed holiday-makers: the lifeguard's helpers and new swimmers.
constexpr int kAgentHeadroom = 32;

// The match is exact and case-sensitive: "ground" is not "Ground", so it logs a warning and
// becomes Water. "Water" itself gives the same result without the warning.
Location ParseLocation(const std::string& text) {
  if (text == "Ground") return Location::Ground;
  if (text == "GroundWater") return Location::GroundWater;
  if (text != "Water") LogWarning("Map area kind '" + text + "' is unknown; using Water");
  return Location::Water;
}

// Returns the areas in the layout's order. These are the same components that the manager's list
// points to, and the scene's objects hold them, so the caller must not delete them. The closed
// zones and the tutorial use the returned list later.
std::vector<MapArea*> BuildMap(Scene& scene, const BeachLayout& layout) {
  std::vector<MapArea*> built;
  GameObject& mapObject = scene.CreateObject("MapManager");
  auto& map = mapObject.AddComponent<MapManager>();
  for (const AreaLayout& a : layout.mapAreas) {
    GameObject& o = scene.CreateObject(a.name, &mapObject);
    o.transform().SetPosition(a.center);
    // The area's extent travels in the object's scale, as half sizes: a halfSize of (10, 4) gives
    // the scale (10, 1, 4), not (20, 1, 8).
    o.transform().SetLocalScale({a.halfSize.x, 1, a.halfSize.y});
    auto& area = o.AddComponent<MapArea>();
    area.location = ParseLocation(a.location);
    area.areaGroupIndex = a.zone;
    map.mapAreasList.push_back(&area);
    built.push_back(&area);
  }
  return built;
}

// Builds the balance and the carried count in the top left corner and passes the same canvas to
// the buildings' interface and the settings button, so these share its place in the sorting order.
// The images made here take no hits, so they do not catch presses meant for what lies beneath. It
// also creates the Escape shortcut, through BuildSettingsMenu, which the scene assembly extends
// later.
void BuildHud(Scene& scene) {
  GameObject& canvasObject = MakeCanvas(scene, "HUD");
  // Over the shop window: the balance and the information card stay in sight while it is open.
  canvasObject.GetComponent<Canvas>()->sortingOrder = 6;
  GameObject& panel = scene.CreateObject("MoneyPanel", &canvasObject);
  AddRect(panel, {0, 1}, {170, 56}, {24, -24}, {0, 1});  // clear of the screen's edge
  auto& background = panel.AddComponent<Image>();
  background.sprite = sprites::kPanel;
  background.color = palette::kPanel;
  background.raycastTarget = false;
  GameObject& coin = scene.CreateObject("CoinIcon", &panel);
  AddRect(coin, {0, 0.5f}, {34, 34}, {30, 0});
  auto& coinImage = coin.AddComponent<Image>();
  coinImage.sprite = sprites::kCoin;
  coinImage.color = palette::kGold;
  coinImage.raycastTarget = false;
  GameObject& text = scene.CreateObject("Balance", &panel);
  auto& textRect = text.AddComponent<RectTransform>();
  // The label stretches with the panel, less 60 units of width, and is shifted 28 to the right.
  // With a centred pivot and the 170 wide panel it spans 58 to 168, clear of the coin, which ends
  // at 47.
  textRect.anchorMin = {0, 0};
  textRect.anchorMax = {1, 1};
  textRect.sizeDelta = {-60, 0};
  textRect.anchoredPosition = {28, 0};
  auto& label = text.AddComponent<Label>();
  label.fontSize = 34;
  label.alignment = TextAlignment::Left;
  label.color = palette::kPanelText;
  BuildBuildingsInterface(scene, canvasObject);
  // Adds its components to these three objects and hangs the spark bursts on the coin, so it comes
  // after all of them are made.
  BuildMoneyFeedback(panel, text, coin);

  // "carried/capacity" under the balance, with a swimmer's head as its icon.
  GameObject& carried = scene.CreateObject("CapacityPanel", &canvasObject);
  // The balance panel starts 24 below the top and is 56 high, so -80 puts this one directly under
  // it. A change to that panel's height or offset has to be repeated here.
  AddRect(carried, {0, 1}, {130, 52}, {16, -80}, {0, 1});
  auto& carriedBackground = carried.AddComponent<Image>();
  carriedBackground.color = Color::FromBytes(20, 40, 60, 150);
  carriedBackground.raycastTarget = false;
  GameObject& head = scene.CreateObject("SwimmerIcon", &carried);
  AddRect(head, {0, 0.5f}, {28, 28}, {28, 0});
  auto& headImage = head.AddComponent<Image>();
  headImage.color = Color::FromBytes(0, 137, 123);
  headImage.sprite = sprites::kIndicatorSwimmer;  // a swimmer, not a plain square
  headImage.raycastTarget = false;
  GameObject& count = scene.CreateObject("Capacity", &carried);
  auto& countRect = count.AddComponent<RectTransform>();
  // The same stretching as for the balance: 130 - 52 leaves 78 units, shifted 22 to the right, so
  // with a centred pivot the text spans 48 to 126 and the icon ends at 42.
  countRect.anchorMin = {0, 0};
  countRect.anchorMax = {1, 1};
  countRect.sizeDelta = {-52, 0};
  countRect.anchoredPosition = {22, 0};
  auto& countLabel = count.AddComponent<Label>();
  countLabel.fontSize = 30;
  countLabel.alignment = TextAlignment::Left;
  countLabel.color = Color::FromBytes(255, 255, 255);
  count.AddComponent<CapacityText>().format = "{0}/{1}";
  BuildSettingsMenu(scene, canvasObject);
}

// The clinic on the sand: a white hut with a green cross; its medics gather in front of it.
void BuildClinic(Scene& scene, const BeachLayout& layout, const BeachTemplates& templates) {
  // Only x and z of the layout's position count; its y is replaced by the ground's height at that
  // point.
  Vec3 at = layout.clinic.position;
  at.y = layout.terrain.HeightAt(at.x, at.z);
  GameObject& clinic = scene.CreateObject("Clinic");
  clinic.transform().SetPosition(at);
  // The orders 2, 3 and 4 lay the roof's ring over the wall and the cross over both, all under the
  // characters, whose orders start at 7. The two bars of the cross may share an order because they
  // have the same colour.
  AddShape(clinic, ShapeKind::Rect, {5, 4}, palette::kClinicWall, 2);
  GameObject& roof = scene.CreateObject("Roof", &clinic);
  auto& r = AddShape(roof, ShapeKind::Ring, {5.6f, 4.6f}, palette::kClinicRoof, 3);
  r.ringThickness = 0.3f;
  GameObject& bar = scene.CreateObject("CrossBar", &clinic);
  AddShape(bar, ShapeKind::Rect, {2.2f, 0.7f}, palette::kMedicCross, 4);
  GameObject& post = scene.CreateObject("CrossPost", &clinic);
  AddShape(post, ShapeKind::Rect, {0.7f, 2.2f}, palette::kMedicCross, 4);
  GameObject& door = scene.CreateObject("MedicsPlace", &clinic);
  // A child of the clinic, so the gathering place moves along when the layout moves the hut.
  door.transform().SetLocalPosition({0, 0, 4});
  auto& service = clinic.AddComponent<MedicineService>();
  service._rootObject = &door;
  // The number of entries is the size of the team: the same template goes in once per medic, so 2
  // medics give two equal entries and 0 leaves the list empty.
  for (int i = 0; i < layout.clinic.medics; ++i) service._agentsPrefabs.push_back(templates.medic);
}

// The banner that greets a newly opened stretch of beach, over the play field's upper half.
void BuildZoneBanner(Scene& scene) {
  // Without a ZoneLockLook there are no openings to announce and no banner is made. The search
  // happens once, here, so this has to run after the step that adds that component.
  auto* zones = scene.FindObjectOfType<ZoneLockLook>(true);
  if (!zones) return;
  GameObject& canvas = MakeCanvas(scene, "ZoneBanner");
  canvas.GetComponent<Canvas>()->sortingOrder = 4;  // under the windows: it greets, never covers one
  GameObject& banner = scene.CreateObject("Banner", &canvas);
  AddRect(banner, {0.5f, 0.7f}, {440, 96}, {0, 0});
  auto& back = banner.AddComponent<Image>();
  back.sprite = sprites::kPanel;
  back.color = palette::kMenuDefaultButton;
  back.raycastTarget = false;
  Label& text = AddText(banner, "Caption", "", 34, palette::kPanelText, {0.5f, 0.5f}, {420, 90});
  GameObject& sparks = scene.CreateObject("Confetti", &banner);
  sparks.AddComponent<RectTransform>().StretchToParent();
  auto& confetti = sparks.AddComponent<ParticleEffect>();
  confetti.interfaceSpace = true;
  // With no automatic start, no loop and a zero emission rate, the confetti gives nothing by
  // itself; it waits to be played and then throws one burst of 24, within its limit of 32
  // particles.
  confetti.playOnAwake = false;
  confetti.loop = false;
  confetti.duration = 0.05f;
  confetti.emissionRate = 0;
  confetti.burstCount = 24;
  confetti.maxParticles = 32;
  confetti.lifetime = 0.9f;
  confetti.startSpeed = 320;
  confetti.startSize = 9;
  confetti.color = palette::kGlint;
  // The component sits on the canvas and holds the banner by pointer, so hiding the banner object
  // does not switch off the component that has to show it again.
  auto& celebrate = canvas.AddComponent<ZoneOpenedBanner>();
  celebrate.zones = zones;
  celebrate.banner = &banner;
  celebrate.text = &text;
  // The names carry no zone numbers, only their place in the list, so their order matters and the
  // main beach comes first.
  celebrate.names = {"the main beach", "East Cove", "West Bay", "South Point"};
}

}  // namespace

// A layout that cannot be loaded never stops the build, because the built-in beach takes its
// place. From there the order matters: the world comes before the lifeguard, the lifeguard before
// the camera and guidance that follow him, and the interface before the steps that connect its
// panels. Keep a step behind everything it receives or searches for when moving it.
void BuildBeachScene(Scene& scene, const BeachSceneOptions& options) {
  std::optional<BeachLayout> loaded = BeachLayout::Load(options.layoutPath);
  if (!loaded) LogWarning("Using the built-in beach");
  // The loaded layout is moved out, so `loaded` must not be read after this line. The result is a
  // changeable local because the start options below may overwrite the lifeguard's position.
  BeachLayout layout = loaded ? std::move(*loaded) : BeachLayout::BuiltIn();
  if (options.startAt) {
    // The option is a point on the map, so its y is the world's z. The height 0 is only a
    // placeholder until the next line: a start at (3, -8) on ground 1.2 high becomes (3, 1.7, -8).
    layout.lifeguardPosition = {options.startAt->x, 0, options.startAt->y};
    layout.lifeguardPosition.y = layout.terrain.HeightAt(options.startAt->x, options.startAt->y) + 0.5f;
  }
  const BeachTemplates templates = BeachTemplates::Make(layout.rescue, layout.clinic);

  scene.CreateObject("TargetFps").AddComponent<TargetFpsController>();
  scene.CreateObject("PauseManager").AddComponent<PauseManager>();
  scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
  GameObject& terrain = BuildBeachTerrain(scene, layout.terrain);
  const std::vector<MapArea*> areas = BuildMap(scene, layout);
  // Only the manager is made here. Its booster panel and the rest of its wiring follow further
  // down, once the lifeguard and the shop exist.
  TutorialManager& tutorial = CreateTutorialManager(scene);
  BuildBeachBuildings(scene, layout);
  BuildBeachProps(scene, layout);
  // Before the lifeguard, whose outfit listens to the hero level.
  GameObject& progression = scene.CreateObject("Progression");
  progression.AddComponent<PlayerUpgradeSystem>();
  progression.AddComponent<PlayerUpgradeEventSender>()._upgradeNames = {
      "Rescue buoy", "Rope", "Life vest", "Belt", "Flippers", "Mask", "Tube", "Torpedo", "Turbo"};

  // The two corners passed in are the terrain's edges drawn in by kEdgeMargin. With the default
  // origin of -125 and size of 250, the lifeguard's range is -120 to 120 on both axes.
  GameObject& lifeguard = scene.Instantiate(
      MakeLifeguardTemplate({layout.slowYPosition,
                             layout.swimYPosition,
                             {layout.terrain.originX + kEdgeMargin, layout.terrain.originZ + kEdgeMargin},
                             {layout.terrain.originX + layout.terrain.sizeX - kEdgeMargin,
                              layout.terrain.originZ + layout.terrain.sizeZ - kEdgeMargin},
                             layout.rescue}),
      layout.lifeguardPosition);
  // The limits are read back from the lifeguard's own component, so the swim limit and the closed
  // zones are built from the values he carries. If the template adds no KeepInsideArea, neither of
  // them is built.
  if (auto* bounds = lifeguard.GetComponent<KeepInsideArea>()) {
    BuildSwimLimit(scene, bounds->min, bounds->max, bounds->bodyRadius);
    BuildClosedZones(scene, layout, areas, terrain, *bounds, bounds->min, bounds->max);
  }

  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  // Starts over the lifeguard's x and z, so the view need not travel from the origin when the game
  // begins.
  cameraObject.transform().SetPosition({layout.lifeguardPosition.x, layout.cameraHeight, layout.lifeguardPosition.z});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = layout.cameraOrthographicSize;
  camera.backgroundColor = palette::kDeep;
  auto& follow = cameraObject.AddComponent<CameraFollow>();
  follow.offset = {0, layout.cameraHeight, 0};
  // The layout gives a rate while the camera wants a time, hence the inverse: 6 becomes about 0.17
  // seconds. Zero or less would divide by zero or give a negative time, so 0.15 is used instead.
  follow.smoothTime = layout.cameraFollowSmoothing > 0 ? 1.0f / layout.cameraFollowSmoothing : 0.15f;
  follow.leadTime = layout.cameraLeadTime;
  follow.maxLead = layout.cameraMaxLead;
  follow.SetFollow(&lifeguard.transform());
  cameraObject.AddComponent<SafeAreaCameraBias>().follow = &follow;

  GameObject& money = scene.CreateObject("MoneySceneSystem");
  auto& coins = money.AddComponent<MoneySceneSystem>();
  coins.prespawnAmount = layout.coinPoolSize;
  coins.spawnPrefab = templates.coin;
  auto& flights = scene.CreateObject("MoneyFlyingSystemWhenSpending").AddComponent<MoneyFlyingSystemWhenSpending>();
  flights.prespawnAmount = layout.spendingFlightPoolSize;
  flights.moneyModel = templates.spendingCoin;

  GameObject& npcs = scene.CreateObject("NPCManager");
  auto& manager = npcs.AddComponent<NPCManager>();
  // The collection of tourists is filled in memory from the templates, while the drowning settings
  // are loaded by name from the resources.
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
    // An unknown name gives null, and the first tourist template stands in so the person is still
    // placed. That needs at least one tourist template to exist.
    const ObjectTemplate* t = templates.Tourist(placed.templateName);
    if (!t) {
      LogWarning("No holiday-maker template named '" + placed.templateName + "'; using the first");
      t = &templates.tourists.front();
    }
    Vec3 p = placed.position;
    // As with the props, the layout's y is replaced: everyone starts at the ground's height, which
    // in the water is the sea floor.
    p.y = layout.terrain.HeightAt(p.x, p.z);
    scene.Instantiate(*t, p, {}, &people);
  }

  BuildClinic(scene, layout, templates);
  // Takes the crowd's manager and the camera object, so both have to be built by now.
  BuildSharks(scene, layout, manager, cameraObject);

  BuildIndicators(scene);
  BuildHud(scene);
  // Looks up the BuildingGlobalController in the scene once and keeps the pointer, so it has to
  // come after the buildings.
  BuildGuidance(scene, lifeguard);
  BuildConditionHints(scene);
  // The booster panel shows once the tutorial is over.
  const BeachShop shop = BuildBeachShop(scene);
  tutorial.boosterPanel = shop.boosterPanel;
  // Escape closes the topmost window first: the information card over the shop, the shop over
  // the beach; only with neither open does it open the settings menu.
  if (auto* escape = scene.FindObjectOfType<KeyShortcut>(true)) {
    // BuildHud left the shortcut with the resume button and then the settings button. Inserting at
    // the front gives card, shop, resume, settings, and keeps the order of the last two. A window
    // without a close button is left out of the list.
    std::vector<Ref<Button>> first;
    if (auto* popup = scene.FindObjectOfType<BuildingPopup>(true); popup && popup->closeButton)
      first.push_back(popup->closeButton);
    if (shop.shop && shop.shop->okButton) first.push_back(shop.shop->okButton);
    escape->buttons.insert(escape->buttons.begin(), first.begin(), first.end());
  }
  // Needs the shop's panels, the lifeguard and the map areas together, which is why it comes this
  // late.
  BuildTutorial(scene, tutorial, lifeguard, areas, shop);
  if (options.drownTest) scene.CreateObject("DrownTest").AddComponent<DrownTest>();
  if (options.sharkTest) scene.CreateObject("SharkTest").AddComponent<SharkTest>();
  // The first attack's close-up hides what would cover its caption.
  if (auto* sharks = scene.FindObjectOfType<SharkManager>(true))
    for (const char* name : {"ConditionHints", "BoosterPanelCanvas"})
      if (GameObject* o = scene.Find(name)) sharks->objectToDisableDuringAttack.push_back(o);
  // Gets the same swimming height as the lifeguard's template, so the two stay in agreement when
  // the layout changes it.
  BuildBeachFeedback(scene, lifeguard, layout.swimYPosition);
  BuildZoneBanner(scene);
  FirstTimeHints& onceHints = BuildFirstTimeHints(scene, lifeguard);
  // Comes last because it works on panels that the steps above create. The drag hint goes in as
  // one to be placed; the other four are panels that placed hints must avoid, even though they may
  // be hidden at this moment.
  ConnectSafeArea(scene, lifeguard, {onceHints.hints[FirstTimeHints::Drag].panel.Get()},
                  {onceHints.hints[FirstTimeHints::Safety].panel.Get(), onceHints.hints[FirstTimeHints::Capacity].panel.Get(),
                   onceHints.hints[FirstTimeHints::Build].panel.Get(), onceHints.hints[FirstTimeHints::Revive].panel.Get()});
}

}  // namespace tw::content
