#include "content/BeachIndicators.h"

#include "content/Palette.h"
#include "content/SiteIndicatorIcon.h"
#include "content/FollowOnScreen.h"
#include "content/UiBuild.h"
#include "interface/InterfaceSafeArea.h"
#include "tutorial/TutorialRouteController.h"
#include "interface/BuildingIndicatorControllerBase.h"
#include "interface/DirectionIndicatorManager.h"
#include "interface/DrownedCountUIController.h"
#include "interface/DrowningNPCUIDirectionIndicatorController.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "sharks/SharkIndicatorControllerBase.h"

namespace tw::content {

namespace pal = palette;

namespace {

constexpr float kBadgeSize = 100;
constexpr float kEdgeInset = 70;
// Above and below, the safe area holds a near (large) badge inside it.
constexpr float kEdgeInsetTopBottom = 8;
// The bands of the screen the panels hold: the balance, safety bar and shop button at the top, the
// booster buttons at the foot.
constexpr float kSafeTop = 148;
constexpr float kSafeBottom = 136;
// On screen the badge floats above its swimmer, its arrow pointing down at it.
constexpr Vec2 kOnScreenOffset{0, 78};

Image& AddImage(GameObject& o, const char* sprite, Color color) {
  auto& image = o.AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// The parts every indicator shares; `fillColor` runs round the badge, `icon` sits upright on it.
template <class Controller>
Image& BuildIndicator(GameObject& o, Color badgeColor, Color fillColor, const char* icon, Color iconColor) {
  Scene& scene = o.scene();
  AddRect(o, {0.5f, 0.5f}, {kBadgeSize, kBadgeSize}, {0, 0});
  AddImage(o, sprites::kIndicatorBadge, badgeColor);
  GameObject& arrow = scene.CreateObject("Arrow", &o);
  AddRect(arrow, {0.5f, 0}, {34, 26}, {0, 3}, {0.5f, 1});
  AddImage(arrow, sprites::kIndicatorArrow, pal::kIndicator);
  GameObject& fill = scene.CreateObject("Fill", &o);
  AddRect(fill, {0.5f, 0.5f}, {kBadgeSize * 0.78f, kBadgeSize * 0.78f}, {0, 0});
  auto& filler = AddImage(fill, sprites::kIndicatorBadge, fillColor);
  filler.type = ImageType::Filled;
  filler.fillMethod = FillMethod::Radial360;
  filler.fillOrigin = 2;  // from the top, clockwise
  GameObject& iconObject = scene.CreateObject("Icon", &fill);
  AddRect(iconObject, {0.5f, 0.5f}, {kBadgeSize * 0.5f, kBadgeSize * 0.5f}, {0, 0});
  Image& iconImage = AddImage(iconObject, icon, iconColor);
  auto& controller = o.AddComponent<Controller>();
  controller.onScreenOffset = kOnScreenOffset;
  controller.fillerImage = &filler;
  return iconImage;
}

template <class Controller>
ObjectTemplate IndicatorTemplate(const char* name, Color fillColor, const char* icon, Color iconColor,
                                 Color badgeColor = pal::kIndicator) {
  return {name, [=](GameObject& o) { BuildIndicator<Controller>(o, badgeColor, fillColor, icon, iconColor); }};
}

GameObject& Part(GameObject& parent, const char* name) {
  GameObject& o = parent.scene().CreateObject(name, &parent);
  o.AddComponent<RectTransform>().StretchToParent();
  return o;
}

// A shark's victim. Off screen: a white badge with a slate fin and the attack's time running round
// it, its arrow at the edge; once the shark holds the swimmer, a red badge with a white fin takes
// its place. On screen: a help bubble over the swimmer, white, then red when seized.
void BuildSharkIndicator(GameObject& o) {
  Scene& scene = o.scene();
  AddRect(o, {0.5f, 0.5f}, {kBadgeSize, kBadgeSize}, {0, 0});
  auto& controller = o.AddComponent<SharkIndicatorControllerBase>();
  controller.onScreenOffset = kOnScreenOffset;

  GameObject& offscreen = Part(o, "Offscreen");
  AddImage(offscreen, sprites::kIndicatorBadgeLight, pal::kSharkIndicator);
  GameObject& arrow = scene.CreateObject("Arrow", &offscreen);
  AddRect(arrow, {0.5f, 0}, {34, 26}, {0, 3}, {0.5f, 1});
  AddImage(arrow, sprites::kIndicatorArrow, pal::kSharkFin);
  GameObject& fill = scene.CreateObject("Fill", &offscreen);
  AddRect(fill, {0.5f, 0.5f}, {kBadgeSize * 0.78f, kBadgeSize * 0.78f}, {0, 0});
  auto& filler = AddImage(fill, sprites::kIndicatorBadge, pal::kSharkIndicatorFill);
  filler.type = ImageType::Filled;
  filler.fillMethod = FillMethod::Radial360;
  filler.fillOrigin = 2;  // from the top, clockwise
  GameObject& fin = scene.CreateObject("Icon", &fill);
  AddRect(fin, {0.5f, 0.5f}, {kBadgeSize * 0.56f, kBadgeSize * 0.56f}, {0, 0});
  AddImage(fin, sprites::kIndicatorFin, pal::kSharkFin);
  controller.fillerImage = &filler;
  controller.offscreenObjs.push_back(&offscreen);

  GameObject& seized = Part(o, "SeizedPointer");
  AddImage(seized, sprites::kIndicatorBadge, pal::kSharkSeized);
  GameObject& seizedArrow = scene.CreateObject("Arrow", &seized);
  AddRect(seizedArrow, {0.5f, 0}, {34, 26}, {0, 3}, {0.5f, 1});
  AddImage(seizedArrow, sprites::kIndicatorArrow, pal::kSharkSeized);
  GameObject& seizedIcon = scene.CreateObject("SeizedFin", &o);
  AddRect(seizedIcon, {0.5f, 0.5f}, {kBadgeSize * 0.56f, kBadgeSize * 0.56f}, {0, 0});
  AddImage(seizedIcon, sprites::kIndicatorFin, pal::kPanelText);
  seized.SetActive(false);
  seizedIcon.SetActive(false);
  controller.secondOffscreenPointer = &seized;
  controller.secondOffscreenFiller = &seizedIcon;

  GameObject& onScreen = scene.CreateObject("OnScreen", &o);
  AddRect(onScreen, {0.5f, 0.5f}, {150, 66}, {0, 0});
  controller.helpBack = &AddImage(onScreen, sprites::kHelpBackWhite, pal::kPanelText);
  controller.helpBackWhite = sprites::kHelpBackWhite;
  controller.helpBackRed = sprites::kHelpBackRed;
  GameObject& bubbleFin = scene.CreateObject("Fin", &onScreen);
  AddRect(bubbleFin, {0, 0.5f}, {40, 40}, {30, 4});
  AddImage(bubbleFin, sprites::kIndicatorFin, pal::kSharkFin);
  Label& help = AddText(onScreen, "Help", "<b>HELP!</b>", 30, pal::kPanelText, {0.5f, 0.5f}, {100, 50});
  help.gameObject().GetComponent<RectTransform>()->anchoredPosition = {20, 4};
  controller.text = &help;
  onScreen.SetActive(false);
  controller.inScreenObj.push_back(&onScreen);
}

// The carried count at the top right: a panel with a swimmer and "2/3", or "FULL".
void BuildCarriedCount(Scene& scene, GameObject& canvas) {
  // Over the lifeguard's head, where the eyes already are, clear of the panels.
  GameObject& counter = scene.CreateObject("DrownedCount", &canvas);
  AddRect(counter, {0.5f, 0.5f}, {150, 56}, {0, 0}, {0.5f, 0});
  counter.AddComponent<FollowOnScreen>().offset = {0, 44};
  GameObject& panel = scene.CreateObject("Panel", &counter);
  panel.AddComponent<RectTransform>().StretchToParent();
  AddImage(panel, sprites::kPanel, pal::kPanel);
  GameObject& icon = scene.CreateObject("Icon", &panel);
  AddRect(icon, {0, 0.5f}, {40, 40}, {30, 0});
  AddImage(icon, sprites::kIndicatorSwimmer, pal::kPanelText);
  Label& label = AddText(panel, "Count", "", 30, pal::kPanelText, {0.5f, 0.5f}, {90, 50});
  label.gameObject().GetComponent<RectTransform>()->anchoredPosition = {22, 0};
  auto& count = counter.AddComponent<DrownedCountUIController>();
  count.content = &panel;
  count.text = &label;
  count.format = "<b>{0}/{1}</b>";
  count.fullText = "<b>FULL</b>";
}

}  // namespace

// Grey through and through: lying on the beach its drowning time reads as spent (0), in the water
// as full, and it looks the same either way.
ObjectTemplate DrownedIndicatorTemplate() {
  return IndicatorTemplate<DrowningNPCUIDirectionIndicatorController>(
      "DrownedIndicator", pal::kIndicatorDrowned, sprites::kIndicatorSwimmer, pal::kIndicator, pal::kIndicatorDrowned);
}

void BuildIndicators(Scene& scene) {
  GameObject& canvasObject = MakeCanvas(scene, "Indicators");
  canvasObject.GetComponent<Canvas>()->sortingOrder = -10;  // under the panels
  // The screen below the top panels and above the booster buttons.
  GameObject& safeObject = scene.CreateObject("SafeArea", &canvasObject);
  safeObject.AddComponent<RectTransform>().StretchToParent();
  auto& safe = safeObject.AddComponent<InterfaceSafeArea>();
  safe.top = kSafeTop;
  safe.foot = kSafeBottom;
  GameObject& managerObject = scene.CreateObject("DirectionIndicatorManager", &safeObject);
  // Inset from the safe area's edge, so an indicator placed on its parent's edge shows whole.
  auto& area = managerObject.AddComponent<RectTransform>();
  area.StretchToParent();
  area.sizeDelta = {-2 * kEdgeInset, -2 * kEdgeInsetTopBottom};
  auto& manager = managerObject.AddComponent<DirectionIndicatorManager>();
  manager.drowningNPCDirectionIndicatorPrefab = IndicatorTemplate<DrowningNPCUIDirectionIndicatorController>(
      "DrowningIndicator", pal::kIndicatorFill, sprites::kIndicatorSwimmer, pal::kPanelText);
  manager.drownedNPCDirectionIndicatorPrefab = DrownedIndicatorTemplate();
  manager.sharkDirectionIndicatorPrefab = ObjectTemplate{"SharkIndicator", BuildSharkIndicator};
  // The next site to build shows that site's own mark; the waiting income shows a coin.
  manager.buildingDirectionIndicatorPrefab = {"BuildingIndicator", [](GameObject& o) {
                                                Image& mark = BuildIndicator<BuildingIndicatorControllerBase>(
                                                    o, pal::kIndicator, pal::kIndicatorRim, sprites::kCoin, pal::kGold);
                                                auto& icon = o.AddComponent<SiteIndicatorIcon>();
                                                icon.indicator = o.GetComponent<BuildingIndicatorControllerBase>();
                                                icon.icon = &mark;
                                              }};
  manager.moneyBuildingDirectionIndicatorPrefab = IndicatorTemplate<BuildingIndicatorControllerBase>(
      "MoneyBuildingIndicator", pal::kIndicatorRim, sprites::kCoin, pal::kGold);
  BuildCarriedCount(scene, canvasObject);
}

void ConnectSafeArea(Scene& scene, GameObject& lifeguard, std::initializer_list<GameObject*> hints,
                     std::initializer_list<GameObject*> keepClear) {
  auto* safe = scene.FindObjectOfType<InterfaceSafeArea>(true);
  if (!safe) return;
  safe->lifeguard = &lifeguard;
  safe->footPanel = scene.Find("BoosterPanel");
  for (const char* name : {"MoneyPanel", "SettingsButton", "CapacityPanel", "SafetyBar", "ShopButton", "BoosterPanel"})
    if (GameObject* o = scene.Find(name)) safe->panels.push_back(o->GetComponent<RectTransform>());
  for (const char* name : {"FullCapacityMarker", "DrowningNearHint", "DrowningFarHint"})
    if (GameObject* o = scene.Find(name)) safe->hints.push_back(o->GetComponent<RectTransform>());
  for (GameObject* o : hints)
    if (o) safe->hints.push_back(o->GetComponent<RectTransform>());
  for (GameObject* o : keepClear)
    if (o) safe->keepClear.push_back(o->GetComponent<RectTransform>());
  if (GameObject* counter = scene.Find("DrownedCount")) {
    if (auto* follow = counter->GetComponent<FollowOnScreen>()) follow->target = &lifeguard;
    safe->keepClear.push_back(counter->GetComponent<RectTransform>());
  }
  if (auto* route = scene.FindObjectOfType<TutorialRouteController>(true)) safe->tutorialMarker = route->targetMarker;
}

}  // namespace tw::content
