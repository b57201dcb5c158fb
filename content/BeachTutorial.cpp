#include "content/BeachTutorial.h"

#include <string>

#include "buildings/BuildingController.h"
#include "buildings/BuildingControllerPier.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingPopup.h"
#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/MapArea.h"
#include "buildings/UpgradeBuilding.h"
#include "content/BeachShop.h"
#include "content/Palette.h"
#include "content/ShapeBuild.h"
#include "content/UiBuild.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCManager.h"
#include "tutorial/PlayerTutorialUpgradeUI.h"
#include "tutorial/TutorialBoosterManager.h"
#include "tutorial/TutorialBuildingsController.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNPCSaver.h"
#include "tutorial/TutorialPopupOkRelay.h"
#include "tutorial/TutorialRouteController.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw::content {

namespace {

// The route: a white line over everything on the ground, under the interface.
constexpr int kRouteOrder = 300;
const Color kRoute = Color::FromBytes(255, 255, 255, 230);
const Color kRouteRim = Color::FromBytes(0x26, 0x32, 0x38, 200);
const Color kOkGreen = Color::FromBytes(0x43, 0xA0, 0x47);
const Color kCardText = Color::FromBytes(0xFF, 0xF3, 0xE0);
// The windows stand over the beach and the panels: nearly opaque, so nothing shows through.
const Color kCard = Color::FromBytes(0x26, 0x32, 0x38);  // opaque: nothing shows through its text

// The registry wakes after the scene is assembled: its sites are read off its children.
std::vector<BuildingController*> Sites(const BuildingGlobalController& registry) {
  std::vector<BuildingController*> sites;
  // Looks at direct children only and passes over those without a BuildingController. The order of
  // the children is kept, and it decides which pier BuildTutorial picks when there are several.
  for (Transform* child : registry.transform().Children())
    if (auto* site = child->gameObject().GetComponent<BuildingController>()) sites.push_back(site);
  return sites;
}

// Returns the first site with that id, or null when none has it. Callers must be ready for null.
BuildingController* SiteById(const std::vector<BuildingController*>& sites, const char* id) {
  for (BuildingController* site : sites)
    if (site->GetUniqueId() == id) return site;
  return nullptr;
}

// The line and the marker are children of the route object, and the controller on that object
// holds pointers to both. The route starts from the lifeguard; no target is set here.
void BuildRoute(Scene& scene, GameObject& lifeguard) {
  GameObject& o = scene.CreateObject("TutorialRoute");
  GameObject& lineObject = scene.CreateObject("Line", &o);
  auto& line = lineObject.AddComponent<LineRenderer>();
  line.width = 0.45f;
  line.color = kRoute;
  line.drawOrder = kRouteOrder;
  // The marker: a white arrow on a dark disc just above the target on the screen, pointing down at it.
  GameObject& marker = scene.CreateObject("Marker", &o);
  AddShape(marker, ShapeKind::Circle, {2.2f, 2.2f}, kRouteRim, kRouteOrder + 1).offset = {0, 0, 2.2f};
  auto& arrow = AddShape(marker, ShapeKind::Sprite, {1.6f, 1.6f}, kRoute, kRouteOrder + 2);
  arrow.spriteName = sprites::kIndicatorArrow;
  arrow.offset = {0, 0, 2.2f};
  auto& route = o.AddComponent<TutorialRouteController>();
  route.source = &lifeguard;
  route.lineRenderer = &line;
  route.targetMarker = &marker;
  route.offsetFromSource = 1.2f;
  route.offsetFromTarget = 2.0f;
}

// The shore guide's marker: a ring on the shore and an arrow a little up the beach from it.
void BuildShoreGuide(Scene& scene, GameObject& lifeguard) {
  // The marker hangs under the lifeguard, and the arrow under the ring's object, so the guide
  // needs just this one reference to reach both.
  GameObject& field = scene.CreateObject("ShoreMarker", &lifeguard);
  auto& ring = AddShape(field, ShapeKind::Ring, {3.2f, 3.2f}, kRoute, kRouteOrder + 1);
  ring.ringThickness = 0.35f;
  ring.scaleWithTransform = false;
  GameObject& piece = scene.CreateObject("ShoreArrow", &field);
  auto& arrow = AddShape(piece, ShapeKind::Sprite, {1.8f, 1.8f}, kRoute, kRouteOrder + 2);
  arrow.spriteName = sprites::kIndicatorArrow;
  arrow.scaleWithTransform = false;

  // The guide sits on the lifeguard itself. BuildTutorial reads it back from there with
  // GetComponent, so this function has to run before that lookup.
  auto& guide = lifeguard.AddComponent<TutorialNPCSaver>();
  guide._tutorField = &field;
}

// A window content: its picture and two lines of text on the shared card.
std::vector<Ref<GameObject>> Content(Scene& scene, GameObject& card, const char* name, const char* picture,
                                     Color pictureColor, const char* text) {
  // Every content has the same size and place on the card, so two shown together would overlap.
  // Each one therefore gets an object of its own that can be switched separately from the card.
  GameObject& o = scene.CreateObject(name, &card);
  AddRect(o, {0.5f, 0.5f}, {420, 300}, {0, 10});
  GameObject& frame = scene.CreateObject("PictureFrame", &o);
  AddRect(frame, {0.5f, 1}, {150, 150}, {0, -80});
  auto& back = frame.AddComponent<Image>();
  back.color = Color::FromBytes(255, 255, 255, 40);
  back.cornerRadius = 16;
  // The frame and the picture are decoration: with this off they don't catch pointer presses.
  back.raycastTarget = false;
  GameObject& pic = scene.CreateObject("Picture", &frame);
  AddRect(pic, {0.5f, 0.5f}, {120, 120}, {0, 0});
  auto& image = pic.AddComponent<Image>();
  image.sprite = picture;
  image.color = pictureColor;
  image.raycastTarget = false;
  Label& label = AddText(o, "Text", text, 24, kCardText, {0.5f, 0}, {400, 100});
  // AddText is given an anchor and a size here but no offset, so the text is moved up from the
  // bottom edge afterwards through its RectTransform.
  label.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 60};
  // The shared card is part of every list, ahead of the content itself, so a window's list names
  // everything that window needs: the Tower list holds the card and the Tower object.
  return {&card, &o};
}

// One card, one title and one OK button serve all five windows; only the picture and the text
// differ. The component on the canvas receives the shared parts and one list of objects per
// window.
TutorialWindowsUI& BuildWindows(Scene& scene) {
  GameObject& canvas = MakeCanvas(scene, "TutorialWindows");
  canvas.GetComponent<Canvas>()->sortingOrder = 40;  // over the HUD and the popup
  GameObject& card = scene.CreateObject("Card", &canvas);
  AddRect(card, {0.5f, 0.5f}, {450, 470}, {0, 20});
  auto& cardBack = card.AddComponent<Image>();
  cardBack.color = kCard;
  cardBack.cornerRadius = 12;
  // The title starts empty because the same label is used by every window; the component gets it
  // as popupName.
  Label& title = AddText(card, "Title", "", 34, palette::kPanelText, {0.5f, 1}, {420, 48});
  title.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -38};
  GameObject& button = scene.CreateObject("OkButton", &card);
  AddRect(button, {0.5f, 0}, {200, 64}, {0, 50});
  auto& buttonImage = button.AddComponent<Image>();
  buttonImage.color = kOkGreen;
  buttonImage.cornerRadius = 12;
  auto& ok = button.AddComponent<Button>();
  ok.targetGraphic = &buttonImage;
  Label& okText = AddText(button, "Caption", "OK", 30, palette::kPanelText, {0.5f, 0.5f}, {200, 64});

  auto& windows = canvas.AddComponent<TutorialWindowsUI>();
  windows.parentObj = &canvas;
  windows.OkBtn = &ok;
  windows.OkBtnText = &okText;
  windows.popupName = &title;
  const Color indigo = Color::FromBytes(0x3F, 0x51, 0xB5);
  const Color pink = Color::FromBytes(0xEC, 0x40, 0x7A);
  windows.towerLevelUpWindow = Content(scene, card, "Tower", "building_watchtowers", indigo,
                                       "Service buildings keep the beach safe: fewer swimmers get into trouble.");
  windows.barLevelUpWindow = Content(scene, card, "Bar", "building_bar", pink,
                                     "Entertainment buildings earn money. Collect the coins they drop.");
  windows.pierLevelUpWindow = Content(scene, card, "Pier", "building_dock", Color::FromBytes(0xA1, 0x88, 0x7F),
                                      "The pier is finished. Its upgrade area opens soon.");
  windows.upgradeLevelUpWindow = Content(scene, card, "Upgrade", "upgrade", palette::kPanelText,
                                         "New equipment: you carry more swimmers and swim faster.");
  windows.moneyPickUpWindow = Content(scene, card, "MoneyPickUp", sprites::kCoin, palette::kGold,
                                      "Your buildings pay you. Walk over their coins to collect them.");
  return windows;
}

// The hero page's tutorial layer: a card in the shop's hero tab, in place of the ladder, with one
// button that gives the first hero level. It lives inside the shop window, so it closes and comes
// back with the shop, and while it is up the ladder cannot sell that level another way.
void BuildHeroTutorialLayer(Scene& scene, const BeachShop& shop) {
  GameObject* tab = shop.heroTab;
  if (!tab) {
    LogWarning("Tutorial: no shop hero tab; the hero page's tutorial layer stands on a card of its own");
    tab = &MakeCanvas(scene, "HeroTutorialCard");
    tab->GetComponent<Canvas>()->sortingOrder = 30;
  }
  GameObject& card = scene.CreateObject("TutorialCard", tab);
  AddRect(card, {0.5f, 1}, {450, 300}, {0, -170}, {0.5f, 1});
  auto& back = card.AddComponent<Image>();
  back.color = kCard;
  back.cornerRadius = 12;
  Label& title = AddText(card, "Title", "Your first upgrade", 32, palette::kPanelText, {0.5f, 1}, {420, 46});
  title.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -36};
  GameObject& icon = scene.CreateObject("Icon", &card);
  AddRect(icon, {0.5f, 1}, {96, 96}, {0, -120});
  auto& iconImage = icon.AddComponent<Image>();
  iconImage.sprite = "upgrade";
  iconImage.color = palette::kPanelText;
  iconImage.raycastTarget = false;
  GameObject& button = scene.CreateObject("TutorialButton", &card);
  AddRect(button, {0.5f, 0}, {240, 64}, {0, 48});
  auto& buttonImage = button.AddComponent<Image>();
  buttonImage.color = kOkGreen;
  buttonImage.cornerRadius = 12;
  auto& press = button.AddComponent<Button>();
  press.targetGraphic = &buttonImage;
  AddText(button, "Caption", "Take it", 30, palette::kPanelText, {0.5f, 0.5f}, {240, 64});
  card.SetActive(false);

  // On an object of its own, awake from the start: the card wakes only with the shop.
  auto& layer = scene.CreateObject("HeroTutorialLayer").AddComponent<PlayerTutorialUpgradeUI>();
  layer.contentToShow.push_back(&card);
  if (shop.ladderView) layer.contentToHide.push_back(shop.ladderView);
  // The press hides the card: the ladder is back, showing the level the card gave.
  layer.alwaysHide = &card;
  layer.btnToFinishTutorial = &press;
}

}  // namespace

// The match is exact and case-sensitive: "tower" passes, "Tower" doesn't. Keep this list in step
// with the branches of DevOpenTutorialWindow, since a name added only here would make that
// function return true without opening anything.
bool IsTutorialWindowName(std::string_view name) {
  return name == "pier" || name == "bar" || name == "tower" || name == "upgrade" || name == "money";
}

// Returns false when no windows component exists or the name is unknown. True means the request
// was passed on. The names exclude each other, so one call reaches at most one window.
bool DevOpenTutorialWindow(std::string_view name) {
  TutorialWindowsUI* windows = TutorialWindowsUI::Instance();
  if (!windows || !IsTutorialWindowName(name)) return false;
  if (name == "pier") windows->ActivatePierBuildingLevelupWindow();
  if (name == "bar") windows->ActivateBarBuildingLevelupWindow();
  if (name == "tower") windows->ActivateTowerBuildingLevelupWindow();
  if (name == "upgrade") windows->ActivateUpgradeBuildingLevelupWindow();
  if (name == "money") windows->ActivateMoneyPickUpWindow();
  return true;
}

// Kept apart from BuildTutorial so that other code can hold the manager while the rest of the
// scene is still being put together.
TutorialManager& CreateTutorialManager(Scene& scene) {
  return scene.CreateObject("TutorialManager").AddComponent<TutorialManager>();
}

void BuildTutorial(Scene& scene, TutorialManager& manager, GameObject& lifeguard, const std::vector<MapArea*>& areas,
                   const BeachShop& shop) {
  BuildRoute(scene, lifeguard);
  BuildShoreGuide(scene, lifeguard);
  BuildWindows(scene);
  BuildHeroTutorialLayer(scene, shop);
  if (auto* popup = scene.FindObjectOfType<BuildingPopup>())
    scene.CreateObject("TutorialPopupOk").AddComponent<TutorialPopupOkRelay>().popup = popup;

  auto* registry = scene.FindObjectOfType<BuildingGlobalController>();
  UpgradeBuilding* station = scene.FindObjectOfType<UpgradeBuilding>();
  GameObject& boosters = scene.CreateObject("BoosterTutorial");
  boosters.AddComponent<TutorialBoosterManager>().upgradeBuilding = station ? &station->gameObject() : nullptr;

  manager.npcManager = scene.FindObjectOfType<NPCManager>();
  manager.tutorialNPCSaver = lifeguard.GetComponent<TutorialNPCSaver>();
  manager.upgradeBuilding = station;
  for (MapArea* area : areas)
    if (area->gameObject().Name() == kTutorialRescueArea) manager.mapAreaForDrowningNPC = area;
  if (!manager.mapAreaForDrowningNPC)
    LogWarning("Tutorial: no map area '{}' for the first rescue", kTutorialRescueArea);
  // The bar is offered once the first rescue's first coin is in the wallet: the starting money,
  // less the watchtower, and one coin. So the route leads to that coin before the bar, which must
  // then be affordable.
  const BuildingSettingsScriptable& catalogue = BuildingSettingsScriptable::Current();
  manager.moneyAmountRequirementFor_Bar =
      TutorialManager::kInitialMoney - catalogue.SitePrice(BuildingType::Watchtowers, 0) + MoneySceneSystem::kCoinValue;
  if (const int bar = catalogue.SitePrice(BuildingType::Bar, 0); bar > manager.moneyAmountRequirementFor_Bar)
    LogWarning("Tutorial: the bar costs {}, more than the {} a new player holds when it is offered", bar,
               manager.moneyAmountRequirementFor_Bar);
  if (!registry) return;
  const std::vector<BuildingController*> sites = Sites(*registry);
  BuildingController* tower = SiteById(sites, kTutorialWatchtowerId);
  BuildingController* bar = SiteById(sites, kTutorialBarId);
  if (!tower || !bar) LogWarning("Tutorial: the beach has no site '{}' or '{}'", kTutorialWatchtowerId, kTutorialBarId);
  manager.watchTowerBuilding = tower;
  manager.barBuilding = bar;
  manager.barMoneyProducer = bar ? bar->MoneyProducer() : nullptr;
  BuildingControllerPier* pier = nullptr;
  for (BuildingController* site : sites) {
    if (site == tower || site == bar) continue;
    manager.nonTutorialBuildingsToDisable.emplace_back(&site->gameObject());
    if (!pier) pier = site->gameObject().GetComponent<BuildingControllerPier>();
  }

  // The building tutorial stands ready for scene wiring; the beach runs the main tutorial.
  auto& buildings = scene.CreateObject("BuildingTutorial").AddComponent<TutorialBuildingsController>();
  buildings.nonTutorialBuildingsToDisable = manager.nonTutorialBuildingsToDisable;
  buildings.watchingTower_1 = tower;
  buildings.bar_2 = bar;
  buildings.pirs_3 = pier;
  buildings.NPC_parent = scene.Find("Holiday-makers");
}

}  // namespace tw::content
