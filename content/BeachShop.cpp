/*
 * Builds the shop interface in code: a panel of three booster buttons, the shop window with its
 * hero and booster tabs, a HUD button, and the object that holds the daily reward. Two constant
 * tables drive the tabs: each entry becomes a row whose buttons, images and labels are gathered in
 * a cell and handed to the tab's page component. Small helpers make the rectangles, images,
 * captions and price buttons, so the builders are mostly positions and wiring. BuildBeachShop runs
 * the builders in turn and returns pointers to the main pieces; the scene owns the objects
 * themselves.
 */
#include "content/BeachShop.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "buildings/BuildingPopup.h"
#include "content/Palette.h"
#include "content/ShopHudButton.h"
#include "content/ShopTutorialRequestsRelay.h"
#include "content/UiBuild.h"
#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "interface/MenuController.h"
#include "interface/MenuOpenedCondition.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/AnimationClip.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/presentation/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "progression/DailyRewardManager.h"
#include "progression/LifebuoyBooster.h"
#include "progression/PowerUpBoosterUI.h"
#include "progression/ShopBoosterPage.h"
#include "progression/ShopHeroPage.h"
#include "progression/ShopUI.h"
#include "progression/SpeedUpBoosterUI.h"

namespace tw::content {

namespace {

namespace pal = palette;

// The hero ladder: each rung's price, and the capacity level it brings (the swim level follows
// the hero level itself).
struct Rung {
  const char* name;
  // Goes into the cell as the price and is also written as fixed text on the locked face of the
  // row.
  int cost;
  // Counted on top of the starting capacity: with a starting capacity of 2, a rung with level 3
  // reads "carry 5".
  int capacityLevel;
};
// A rung's place in the table is its hero level, counted from 1, so moving a line changes what
// level it sells. The size is written out: with fewer than nine entries the rest would be filled
// with null names, which the row captions can't be built from. BuildHeroTab's ladder height also
// counts nine rows and must change along with it.
constexpr std::array<Rung, 9> kHeroLadder = {{{"Rescue buoy", 100, 1},
                                              {"Rope", 200, 1},
                                              {"Life vest", 350, 2},
                                              {"Belt", 500, 2},
                                              {"Flippers", 700, 3},
                                              {"Mask", 950, 3},
                                              {"Tube", 1250, 4},
                                              {"Torpedo", 1600, 4},
                                              {"Turbo", 2000, 5}}};

struct Offer {
  ShopBoosterType type;
  // The name of the row's object in the scene, not a text the player sees.
  const char* object;
  const char* sprite;
  const char* name;
  const char* description;
  int price;
};
// Rows are stacked in this order. Three fit: they start 150 below the window's top and take 156
// each with gaps of 16, so the last ends at 650 of the window's 780. A fourth would end at 822,
// outside the window.
constexpr std::array<Offer, 3> kBoosterOffers = {{
    {ShopBoosterType::Lifebuoy, "BoosterCellLifebuoy", sprites::kBoosterLifebuoy, "Lifebuoy",
     "Thrown to the nearest drowning swimmer.", 50},
    {ShopBoosterType::Speed, "BoosterCellSpeed", sprites::kBoosterSpeed, "Speed", "Twice as fast for a minute.", 60},
    {ShopBoosterType::Strength, "BoosterCellStrength", sprites::kBoosterPower, "Strength",
     "Carry twice as many for a minute.", 80},
}};

constexpr Vec2 kWindowSize{500, 780};
// Leaves 16 free on each side of the 500 wide window.
constexpr float kRowWidth = 468;
constexpr float kHeroRowHeight = 56;
constexpr float kHeroRowGap = 4;
constexpr float kBoosterRowHeight = 156;
constexpr float kBoosterRowGap = 16;

// The colour is set while the material can still be changed; callers only get it as const, since
// one material serves many images or labels.
std::shared_ptr<const Material> Tint(const char* name, Color tint) {
  auto m = std::make_shared<Material>(name);
  m->SetColor("_Color", tint);
  return m;
}

// One set is made per window and given to both pages. The pointers are shared because the set
// itself is a local of BuildShopWindow and is gone when that returns.
struct Materials {
  std::shared_ptr<const Material> enableImage = Tint("ShopEnableImage", Color::White());
  std::shared_ptr<const Material> disableImage = Tint("ShopDisableImage", Color(0.42f, 0.45f, 0.47f, 1));
  std::shared_ptr<const Material> priceEnableText = Tint("ShopPriceText", Color::White());
  std::shared_ptr<const Material> freeEnableText = Tint("ShopFreeText", Color::White());
  std::shared_ptr<const Material> disableText = Tint("ShopDisableText", Color(0.62f, 0.66f, 0.68f, 1));
};

// A radius of half the side turns a square into a disc, as in the 44 wide level badge with radius
// 22. Presses pass through unless `raycast` is set, so coins, badges and marks lying on a button
// don't take its presses; button faces, the window and the backdrop set it.
Image& Panel(GameObject& o, Color color, float radius, bool raycast = false) {
  auto& image = o.AddComponent<Image>();
  image.color = color;
  image.cornerRadius = radius;
  image.raycastTarget = raycast;
  return image;
}

// `position` is the offset of the pivot from the anchor point in the parent. With anchor and pivot
// both {1, 0.5} and an x of -8, the right edge sits 8 inside the parent's right edge, whatever the
// width.
GameObject& Child(GameObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                  Vec2 pivot = {0.5f, 0.5f}) {
  GameObject& o = parent.scene().CreateObject(std::move(name), &parent);
  AddRect(o, anchor, size, position, pivot);
  return o;
}

// The label gets an object of its own under `parent`. AddText takes no offset, so it is set
// afterwards through the RectTransform, which must exist by then because it is not checked.
Label& Text(GameObject& parent, std::string name, std::string text, float size, Color color, Vec2 anchor, Vec2 box,
            Vec2 position, TextAlignment alignment = TextAlignment::Center) {
  Label& label = AddText(parent, std::move(name), std::move(text), size, color, anchor, box);
  label.gameObject().GetComponent<RectTransform>()->anchoredPosition = position;
  label.alignment = alignment;
  return label;
}

// A green button with a coin and a price: the image, its coin and its price label.
struct PriceButton {
  // Plain pointers into the button just built, used at once to fill a cell; nothing here owns
  // them.
  Button* button;
  Image* image;
  Image* coin;
  Label* price;
};
// Hangs from the right edge of its row, so a negative x in `position` moves it inwards.
PriceButton MakePriceButton(GameObject& parent, Vec2 size, Vec2 position) {
  GameObject& o = Child(parent, "BuyButton", {1, 0.5f}, size, position, {1, 0.5f});
  Image& image = Panel(o, pal::kBuy, 12, true);
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &image;
  GameObject& coin = Child(o, "Coin", {0, 0.5f}, {28, 28}, {24, 0});
  Image& coinImage = Panel(coin, pal::kGold, 0);
  coinImage.sprite = sprites::kCoin;
  // The box is 48 narrower than the button and moved 18 right, so it begins 42 from the left edge
  // at any width, clear of the coin, which ends at 38. The text starts empty; the label is passed
  // on in the cell.
  Label& price = Text(o, "Price", "", 26, pal::kPanelText, {0.5f, 0.5f}, {size.x - 48, size.y}, {18, 0});
  return {&button, &image, &coinImage, &price};
}

// The scale goes from 1 to `peak` at 40 % of the length and back to 1. For the booster icons, with
// 0.45 and 1.25, the peak comes at 0.18 s. Nothing plays by itself: the clip has to be started by
// its name.
LegacyAnimation& AddPulse(GameObject& o, const char* clipName, float length, float peak) {
  auto& anim = o.AddComponent<LegacyAnimation>();
  anim.playAutomatically = false;
  AnimationClip clip;
  clip.name = clipName;
  clip.length = length;
  clip.wrapMode = WrapMode::ClampForever;  // ends on its last pose, the full size
  AnimationCurve curve;
  curve.AddKey(0, 1);
  curve.AddKey(length * 0.4f, peak);
  curve.AddKey(length, 1);
  clip.curves.push_back({ClipProperty::UniformScale, curve});
  anim.AddClip(std::move(clip));
  return anim;
}

// A tab button across the top of the window; its contents mark it as the open tab.
Button& TabButton(GameObject& window, const char* name, const char* text, float x) {
  // The two tabs sit at x -116 and 116, each 224 wide, which leaves a gap of 8 between them.
  GameObject& o = Child(window, name, {0.5f, 1}, {224, 56}, {x, -100});
  Image& image = Panel(o, pal::kTab, 12, true);
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &image;
  Text(o, "Caption", std::string("<b>") + text + "</b>", 26, pal::kPanelText, {0.5f, 0.5f}, {224, 56}, {0, 0});
  return button;
}
// Belongs to the tab's contents, so it is shown and hidden with them and needs no switching of its
// own. `x` must be the same as the one given to TabButton for this tab, or the mark misses its
// button.
void TabMark(GameObject& contents, const char* text, float x) {
  // Over the tab's own button: a lighter face and a bar under it.
  GameObject& mark = Child(contents, "OpenTab", {0.5f, 1}, {224, 56}, {x, -100});
  Panel(mark, pal::kTabOpen, 12);
  Text(mark, "Caption", std::string("<b>") + text + "</b>", 26, pal::kPanel, {0.5f, 0.5f}, {224, 56}, {0, 0});
}

// The "+N%" of a rung's swim gain. A step so large that its percent is no whole number we can show
// (a designer's slip in the settings) is shown at the cap, with a warning, not converted blindly.
int SwimPercent(float swimStep, int level) {
  constexpr double kMostShown = 1e6;
  // Worked out in double, so a huge but finite float step doesn't overflow to infinity on the way.
  const double percent = static_cast<double>(swimStep) * 100.0 * level;
  // The range is checked before the cast because converting a double that doesn't fit an int is
  // undefined. Halves round up: 12.5 becomes 13 and -12.5 becomes -12.
  if (std::isfinite(percent) && std::fabs(percent) <= kMostShown) return static_cast<int>(std::floor(percent + 0.5));
  LogWarning("Shop: the swim speed step {} gives rung {} a gain of {}%, beyond what the ladder shows; showing {}%",
             swimStep, level, percent, percent < 0 ? -kMostShown : kMostShown);
  // A NaN fails the comparison with 0 and so ends up at the positive cap.
  return percent < 0 ? -static_cast<int>(kMostShown) : static_cast<int>(kMostShown);
}

// Fills the hero tab and returns the ladder's viewport, which the caller keeps in BeachShop.
// Viewport and content have the same size and both hang from their top edge, 9 * 60 = 540 high.
// The ladder thus ends 680 below the window's top, above the OK button, which begins at 702.
GameObject& BuildHeroTab(GameObject& tab, const Materials& m) {
  TabMark(tab, "HERO", -116);
  // The ladder scrolls inside its viewport, from its top at rest.
  const Vec2 ladderSize{kRowWidth, 9 * (kHeroRowHeight + kHeroRowGap)};
  GameObject& viewport = Child(tab, "LadderView", {0.5f, 1}, ladderSize, {0, -140}, {0.5f, 1});
  GameObject& content = Child(viewport, "Ladder", {0.5f, 1}, ladderSize, {0, 0}, {0.5f, 1});
  auto& page = tab.AddComponent<ShopHeroPage>();
  page.enableImageMaterial = m.enableImage;
  page.disableImageMaterial = m.disableImage;
  page.priceEnableTextMaterial = m.priceEnableText;
  page.freeEnableTextMaterial = m.freeEnableText;
  page.disableTextMaterial = m.disableText;
  page.contentRect = content.GetComponent<RectTransform>();
  // The whole ladder fits the window, so it never needs to scroll.
  page.contentOffsetPerLevel = 0;
  // The settings may be absent; the rows are still built, with 0 for both figures, so the first
  // one reads "carry 1, swim +0%". The text is composed once here and doesn't follow later changes
  // to the settings.
  const auto upgrades = StaticScriptableGetter::UpgradesInfo();
  const int startCapacity = upgrades ? upgrades->startCapacity : 0;
  const float swimStep = upgrades ? upgrades->swimSpeedPerLevelCoef : 0;
  for (size_t i = 0; i < kHeroLadder.size(); ++i) {
    const Rung& rung = kHeroLadder[i];
    // Levels count from 1 while the table counts from 0: entry 0 is level 1 and its row is named
    // "HeroCell1".
    const int level = static_cast<int>(i) + 1;
    GameObject& row = Child(content, "HeroCell" + std::to_string(level), {0.5f, 1}, {kRowWidth, kHeroRowHeight},
                            {0, -static_cast<float>(i) * (kHeroRowHeight + kHeroRowGap)}, {0.5f, 1});
    Panel(row, pal::kRow, 10);
    // Filled step by step and added to the page at the end of the loop; a field set after that
    // would not reach the page.
    HeroUpgradeCell cell;
    GameObject& badge = Child(row, "Level", {0, 0.5f}, {44, 44}, {30, 0});
    Image& badgeImage = Panel(badge, pal::kHeroBadge, 22);
    cell.iconImage = &badgeImage;
    Text(badge, "Number", "<b>" + std::to_string(level) + "</b>", 24, pal::kPanelText, {0.5f, 0.5f}, {44, 44}, {0, 0});
    Text(row, "Name", std::string("<b>") + rung.name + "</b>", 24, pal::kPanelText, {0, 0.5f}, {200, 28}, {164, 10},
         TextAlignment::Left);
    const int swimPercent = SwimPercent(swimStep, level);
    Text(row, "Detail",
         "carry " + std::to_string(startCapacity + rung.capacityLevel) + ", swim +" + std::to_string(swimPercent) + "%",
         18, pal::kSubtleText, {0, 0.5f}, {200, 24}, {164, -14}, TextAlignment::Left);
    const PriceButton buy = MakePriceButton(row, {132, 44}, {-8, 0});
    cell.buyBtn = buy.button;
    cell.buyBtnImage = buy.image;
    cell.moneyBuyBtnIcon = buy.coin;
    cell.buyBtnText = buy.price;
    cell.cost = rung.cost;
    cell.levelUpgrade = level;
    // The settings' highest capacity level limits what a purchase is given; without settings the
    // table's value is used as it is.
    cell.newCapacity = upgrades ? std::min(rung.capacityLevel, upgrades->capacityMaxLevel) : rung.capacityLevel;
    // The owned mark, the locked face and the buy button all take the same rectangle in the row,
    // so only one of them can be readable at a time. The cell carries all three.
    GameObject& owned = Child(row, "Owned", {1, 0.5f}, {132, 44}, {-8, 0}, {1, 0.5f});
    Text(owned, "Caption", "<b>OWNED</b>", 22, pal::kOwned, {0.5f, 0.5f}, {132, 44}, {0, 0});
    cell.completeObj = &owned;
    GameObject& locked = Child(row, "Locked", {1, 0.5f}, {132, 44}, {-8, 0}, {1, 0.5f});
    GameObject& padlock = Child(locked, "Padlock", {0, 0.5f}, {26, 30}, {22, 0});
    Panel(padlock, pal::kPadlockShackle, 0).sprite = sprites::kPadlock;
    // Same box and offset as the price in MakePriceButton at this width, so the number stays in
    // place between the locked face and the buy button.
    Text(locked, "Price", std::to_string(rung.cost), 24, pal::kSubtleText, {0.5f, 0.5f}, {84, 44}, {18, 0});
    cell.lockedObj = &locked;
    page.cells.push_back(cell);
  }
  return viewport;
}

// Unlike the hero ladder, the rows hang directly from the tab with no viewport, so they must fit
// the window as they are.
void BuildBoosterTab(GameObject& tab, const Materials& m) {
  TabMark(tab, "BOOSTERS", 116);
  auto& page = tab.AddComponent<ShopBoosterPage>();
  page.enableImageMaterial = m.enableImage;
  page.disableImageMaterial = m.disableImage;
  page.priceEnableTextMaterial = m.priceEnableText;
  page.freeEnableTextMaterial = m.freeEnableText;
  page.disableTextMaterial = m.disableText;
  for (size_t i = 0; i < kBoosterOffers.size(); ++i) {
    const Offer& offer = kBoosterOffers[i];
    GameObject& row = Child(tab, offer.object, {0.5f, 1}, {kRowWidth, kBoosterRowHeight},
                            {0, -150 - static_cast<float>(i) * (kBoosterRowHeight + kBoosterRowGap)}, {0.5f, 1});
    Panel(row, pal::kRow, 12);
    BoosterBuyCell cell;
    cell.boosterType = offer.type;
    cell.price = offer.price;
    GameObject& icon = Child(row, "Icon", {0, 0.5f}, {100, 100}, {66, 6});
    Image& iconImage = Panel(icon, pal::kBoosterFace, 50);
    iconImage.sprite = offer.sprite;
    cell.iconImage = &iconImage;
    // The pulse is on the icon rather than on the row, so the texts and the buy button keep still
    // while it plays.
    cell.anim = &AddPulse(icon, BoosterBuyCell::kPlusOneClip, 0.45f, 1.25f);
    // A child of the icon, so the count grows and shrinks with the pulse.
    GameObject& badge = Child(icon, "Amount", {1, 0}, {42, 42}, {-4, 4});
    Panel(badge, pal::kBadge, 21);
    cell.amountTxt = &Text(badge, "Count", "", 22, pal::kPanelText, {0.5f, 0.5f}, {42, 42}, {0, 0});
    Text(row, "Name", std::string("<b>") + offer.name + "</b>", 28, pal::kPanelText, {0, 1}, {190, 34}, {226, -34},
         TextAlignment::Left);
    Text(row, "Description", offer.description, 20, pal::kSubtleText, {0, 1}, {190, 80}, {226, -88},
         TextAlignment::TopLeft);
    const PriceButton buy = MakePriceButton(row, {124, 52}, {-12, 0});
    cell.buyBtn = buy.button;
    cell.moneyBuyBtnIcon = buy.coin;
    cell.buyBtnText = buy.price;
    GameObject& full = Child(row, "Full", {1, 0.5f}, {124, 52}, {-12, 0}, {1, 0.5f});
    Text(full, "Caption", "<b>MAX</b>", 24, pal::kOwned, {0.5f, 0.5f}, {124, 52}, {0, 0});
    cell.completeObj = &full;
    page.cells.push_back(cell);
  }
}

// ShopUI and the opening clip live on the canvas object, while only the backdrop and the window
// under it are switched off at the end. The canvas stays active, and the shop can be opened from
// there.
void BuildShopWindow(Scene& scene, BeachShop& built) {
  GameObject& canvasObject = MakeCanvas(scene, "Shop");
  // Over the play field and the booster panel; the HUD (balance, information card) stays on top.
  canvasObject.GetComponent<Canvas>()->sortingOrder = 5;
  // Presses on the dimmed play field go nowhere while the shop is up.
  GameObject& backdrop = scene.CreateObject("ShopBackdrop", &canvasObject);
  backdrop.AddComponent<RectTransform>().StretchToParent();
  Panel(backdrop, pal::kBackdrop, 0, true);
  GameObject& window = Child(canvasObject, "ShopWindow", {0.5f, 0.5f}, kWindowSize, {0, -50});
  Panel(window, pal::kPanelSolid, 16, true);
  window.AddComponent<MenuController>();
  Text(window, "Title", "<b>SHOP</b>", 34, pal::kPanelText, {0.5f, 1}, {300, 48}, {0, -38});
  Button& heroTab = TabButton(window, "HeroTabButton", "HERO", -116);
  Button& boosterTab = TabButton(window, "BoosterTabButton", "BOOSTERS", 116);
  const Materials materials;
  // Both tabs' contents have the window's size and centre, so positions inside them are the same
  // as in the window. TabMark relies on this to land exactly on a button that belongs to the
  // window.
  GameObject& heroContents = Child(window, "HeroTab", {0.5f, 0.5f}, kWindowSize, {0, 0});
  built.heroTab = &heroContents;
  built.ladderView = &BuildHeroTab(heroContents, materials);
  GameObject& boosterContents = Child(window, "BoosterTab", {0.5f, 0.5f}, kWindowSize, {0, 0});
  BuildBoosterTab(boosterContents, materials);
  // Belongs to the window and not to a tab, so one button serves both.
  GameObject& ok = Child(window, "ShopOk", {0.5f, 0}, {200, 64}, {0, 46});
  Image& okImage = Panel(ok, pal::kBuy, 12, true);
  auto& okButton = ok.AddComponent<Button>();
  okButton.targetGraphic = &okImage;
  Text(ok, "Caption", "<b>OK</b>", 30, pal::kPanelText, {0.5f, 0.5f}, {200, 64}, {0, 0});

  // The window pops in from a little smaller as it opens.
  auto& anim = canvasObject.AddComponent<LegacyAnimation>();
  anim.playAutomatically = false;
  AnimationClip open;
  open.name = ShopUI::kOpenClip;
  // The clip's length and the end of its curve, 0.22 in both, must be changed together, or the
  // scale stops short of 1 or waits at it.
  open.length = 0.22f;
  open.wrapMode = WrapMode::ClampForever;
  open.curves.push_back({ClipProperty::UniformScale, AnimationCurve::EaseInOut(0, 0.88f, 0.22f, 1)});
  anim.AddClip(std::move(open));
  auto& shop = canvasObject.AddComponent<ShopUI>();
  shop.mainShopObjs = {&backdrop, &window};
  shop.heroTabObjs = &heroContents;
  shop.boosterTabObjs = &boosterContents;
  shop.heroTabBtn = &heroTab;
  shop.boostersTabBtn = &boosterTab;
  shop.okButton = &okButton;
  built.shop = &shop;
  canvasObject.AddComponent<ShopTutorialRequestsRelay>();
  // Hidden from the start, so it is never counted as an open menu before it is shown.
  backdrop.SetActive(false);
  window.SetActive(false);
}

// Has a canvas of its own, apart from the shop's, so hiding the window leaves it alone. It hangs
// from the top right corner, 16 in and 84 down.
void BuildShopButton(Scene& scene) {
  GameObject& canvasObject = MakeCanvas(scene, "ShopButtonCanvas");
  GameObject& o = Child(canvasObject, "ShopButton", {1, 1}, {132, 56}, {-16, -84}, {1, 1});
  Image& image = Panel(o, pal::kPanel, 12, true);
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &image;
  GameObject& coin = Child(o, "Coin", {0, 0.5f}, {30, 30}, {26, 0});
  Panel(coin, pal::kGold, 0).sprite = sprites::kCoin;
  Text(o, "Caption", "<b>SHOP</b>", 26, pal::kPanelText, {0.5f, 0.5f}, {84, 56}, {20, 0});
  o.AddComponent<ShopHudButton>();
}

// One round button of the booster panel: face, icon, filler, charge badge (and time left).
template <class ButtonUI>
ButtonUI& BoosterButton(GameObject& panel, const char* name, const char* sprite, float x, bool timed) {
  GameObject& o = Child(panel, name, {0.5f, 0}, {96, 96}, {x, 0}, {0.5f, 0});
  Image& face = Panel(o, pal::kBoosterFace, 48, true);
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &face;
  // Greyed look comes from the filler, not from the button's tint.
  button.disabledColor = Color::White();
  GameObject& icon = Child(o, "Icon", {0.5f, 0.5f}, {70, 70}, {0, 0});
  Panel(icon, Color::White(), 0).sprite = sprite;
  GameObject& filler = Child(o, "Filler", {0.5f, 0.5f}, {96, 96}, {0, 0});
  Image& fill = Panel(filler, pal::kBoosterFiller, 0);
  fill.sprite = sprites::kDisc;
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillOrigin = 2;
  // At 0 none of the disc is drawn, so the button starts with its icon uncovered.
  fill.SetFillAmount(0);
  GameObject& badge = Child(o, "Amount", {1, 1}, {36, 36}, {4, 4}, {1, 1});
  Panel(badge, pal::kBadge, 18);
  // This label shares the badge's object and rectangle instead of getting a child as Text would
  // make, so it is centred on the badge without an offset.
  Label& count = badge.AddComponent<Label>();
  count.fontSize = 22;
  count.color = pal::kPanelText;
  auto& ui = o.AddComponent<ButtonUI>();
  ui._buttonFiller = &fill;
  ui.amountText = &count;
  // Settled at compile time for each component type: one without a timeoutText field skips the
  // block, which could not compile for it. `timed` then decides at run time for those that have
  // the field.
  if constexpr (requires { ui.timeoutText; }) {
    if (timed) {
      // The time left on a dark tab across the middle, bold, over the sweeping filler.
      Label& left = Text(o, "TimeLeft", "", 28, pal::kPanelText, {0.5f, 0.5f}, {78, 38}, {0, 0});
      Panel(left.gameObject(), pal::kBadge, 10);
      ui.timeoutText = &left;
      // The quoted parts are literal, so the bold tags pass through untouched, and the colon is
      // escaped for the same reason; the doubled backslash is only C++ spelling. 65 seconds would
      // read 1:05.
      ui.timeoutFormat = "'<b>'m\\:ss'</b>'";
      // Hidden until a boost gives it something to show; the component keeps the pointer.
      left.gameObject().SetActive(false);
    }
  }
  return ui;
}

void BuildBoosterPanel(Scene& scene, BeachShop& built) {
  GameObject& canvasObject = MakeCanvas(scene, "BoosterPanelCanvas");
  // Just wide enough for its buttons: centres at -124, 0 and 124 with a width of 96 span 344, with
  // gaps of 28. It gets no image of its own here, so only the buttons are drawn.
  GameObject& panel = Child(canvasObject, "BoosterPanel", {0.5f, 0}, {344, 96}, {0, 32}, {0.5f, 0});
  built.boosterPanel = &panel;
  built.lifebuoyButton =
      &BoosterButton<LifebuoyBooster>(panel, "LifebuoyButton", sprites::kBoosterLifebuoy, -124, false);
  built.speedButton = &BoosterButton<SpeedUpBoosterUI>(panel, "SpeedButton", sprites::kBoosterSpeed, 0, true);
  built.powerButton = &BoosterButton<PowerUpBoosterUI>(panel, "PowerButton", sprites::kBoosterPower, 124, true);
}

}  // namespace

// The building information card must already be in the scene when this runs: without it, the step
// that makes the card count as a menu is skipped without a message. Call it once per scene, since
// each call builds everything again and adds another MenuController to the card.
BeachShop BuildBeachShop(Scene& scene) {
  BeachShop built;
  BuildBoosterPanel(scene, built);
  BuildShopWindow(scene, built);
  BuildShopButton(scene);
  // The information card (also the daily reward's) counts as a menu while it is up.
  if (BuildingPopup* popup = scene.FindObjectOfType<BuildingPopup>())
    for (const auto& object : popup->activeObjects)
      if (GameObject* card = object.Get()) card->AddComponent<MenuController>();
  GameObject& reward = scene.CreateObject("DailyReward");
  // On the same object as the reward manager, so the pointer handed over below lasts as long as
  // the manager does.
  auto& menuOpened = reward.AddComponent<MenuOpenedCondition>();
  auto& daily = reward.AddComponent<DailyRewardManager>();
  daily._hour = 9;
  daily._menuOpened = &menuOpened;
  return built;
}

}  // namespace tw::content
