/*
 * Turns a beach layout into scene objects: sites to pay for, an upgrade station, the safety
 * manager, and the safety bar and popup card of the interface. BuildBeachBuildings makes the
 * registry first, then passes the layout's sites one by one to BuildBuildingSite. That hangs the
 * unpaid, under-construction and finished looks under one object, hands pointers to them to the
 * site's components and enters the controller in the registry's zone lists. What happens during
 * play is left to those components, so a part is wired here by setting their fields.
 * BuildBuildingsInterface needs just a canvas and shares no state with the sites.
 */
#include "content/BeachBuildings.h"

#include <string>

#include "buildings/BuildingController.h"
#include "buildings/BuildingControllerPier.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingMoneyTimer.h"
#include "buildings/BuildingPopup.h"
#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/BuildingType.h"
#include "buildings/FenceBuildingComponent.h"
#include "content/GateSwing.h"
#include "buildings/SafetyBarController.h"
#include "buildings/SafetyManager.h"
#include "buildings/TimedBuildingComponent.h"
#include "buildings/UpgradeBuilding.h"
#include "content/BeachLayout.h"
#include "content/Palette.h"
#include "content/SitePriceTint.h"
#include "content/ShapeBuild.h"
#include "content/UiBuild.h"
#include "core/GameLayers.h"
#include "core/UniqueId.h"
#include "lifeguard/PlayerInteractionSpace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCController.h"
#include "population/NPCState.h"
#include "rescue/DrownedAgent.h"

namespace tw::content {

namespace {

// Draw orders: the plot under the icon under the model; the world-space counters are interface.
constexpr int kPlotOrder = -300;
// Gaps are left between these orders for parts layered in between: the plot surface is -299, the
// raft's seams -289 (above the paid fill, so they stay visible as it grows) and the buoys -281.
constexpr int kFillOrder = -290;
constexpr int kIconOrder = -280;
constexpr int kModelOrder = 40;

const Color kGold = Color::FromBytes(0xFF, 0xC1, 0x07);
const Color kGoldRim = Color::FromBytes(0xB0, 0x78, 0x00);
// Alpha 217 of 255 lets about 15 percent of the scene show through the panels.
const Color kPanel = Color::FromBytes(0x26, 0x32, 0x38, 217);
const Color kWhite = Color::FromBytes(255, 255, 255);

// Compares the layout's text with the type names one by one, case included. An unknown name
// doesn't stop the load: the site becomes a SimpleBuilding, which can be paid for but gets no
// income parts in BuildBuildingSite.
BuildingType ParseKind(const std::string& name) {
  for (int i = 0; i < kBuildingTypeCount; ++i)
    if (BuildingTypeName(static_cast<BuildingType>(i)) == name) return static_cast<BuildingType>(i);
  LogWarning("Building kind '" + name + "' is unknown; using SimpleBuilding");
  return BuildingType::SimpleBuilding;
}

// Each kind's roof, so finished buildings are told apart at a glance (no red or gold: those
// belong to the lifeguard and to money).
Color RoofColour(BuildingType type) {
  // The same colour tints the icon on the unpaid plot, so a site keeps its colour when it is
  // finished. Kinds not listed fall to the grey default, SimpleBuilding among them.
  switch (type) {
    case BuildingType::Watchtowers:
    case BuildingType::Buoys:
    case BuildingType::PredatorsNets:
    case BuildingType::Breakwater:
    case BuildingType::Clinic:
      return Color::FromBytes(0x3F, 0x51, 0xB5);  // safety: indigo
    case BuildingType::Fence:
      return Color::FromBytes(0xEE, 0xEE, 0xEE);
    case BuildingType::Dock:
      return Color::FromBytes(0xA1, 0x88, 0x7F);
    case BuildingType::Bar:
    case BuildingType::Restaurant:
      return Color::FromBytes(0xEC, 0x40, 0x7A);
    case BuildingType::IceCream:
    case BuildingType::Soda:
      return Color::FromBytes(0x29, 0xB6, 0xF6);
    case BuildingType::Playground:
    case BuildingType::Volleyball:
    case BuildingType::Waterslide:
      return Color::FromBytes(0xC0, 0xCA, 0x33);
    default:
      return Color::FromBytes(0x54, 0x6E, 0x7A);
  }
}

// The position is relative to the parent, so parts can be laid out around a site's centre without
// knowing where on the beach it stands.
GameObject& Child(Scene& scene, GameObject& parent, const char* name, Vec3 localPosition = {}) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.transform().SetLocalPosition(localPosition);
  return o;
}

// A world-space canvas floating over the site, `units` interface units per world unit.
GameObject& WorldCanvas(Scene& scene, GameObject& parent, const char* name, Vec3 localPosition) {
  GameObject& o = Child(scene, parent, name, localPosition);
  auto& rect = o.AddComponent<RectTransform>();
  rect.sizeDelta = {200, 60};
  auto& canvas = o.AddComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::WorldSpace;
  // At 0.025 the 200 by 60 canvas covers 5 by 1.5 world units; sizes given to its children are in
  // interface units and shrink by the same factor.
  canvas.worldUnitsPerUnit = 0.025f;
  return o;
}

// A coin mark and a number on a dark rounded panel: money still needed, or waiting.
Label& MoneyBadge(Scene& scene, GameObject& canvas, const char* name, Vec2 position) {
  // The label returned is a child of this panel, and callers that hide the whole badge reach the
  // panel through the label's parent. Keep that nesting if the badge is rearranged.
  GameObject& panel = scene.CreateObject(name, &canvas);
  AddRect(panel, {0.5f, 0.5f}, {150, 52}, position);
  auto& back = panel.AddComponent<Image>();
  back.color = kPanel;
  back.cornerRadius = 12;
  // Badges are for reading: with raycasts off, a touch on one is not taken by it and can still
  // steer the lifeguard.
  back.raycastTarget = false;
  GameObject& coin = scene.CreateObject("Coin", &panel);
  AddRect(coin, {0, 0.5f}, {34, 34}, {26, 0});
  auto& coinImage = coin.AddComponent<Image>();
  coinImage.color = kGold;
  // Half of the 34 unit side, which rounds the square into a disc.
  coinImage.cornerRadius = 17;
  coinImage.raycastTarget = false;
  Label& text = AddText(panel, "Amount", "", 30, kWhite, {0.5f, 0.5f}, {100, 52});
  text.gameObject().GetComponent<RectTransform>()->anchoredPosition = {20, 0};
  text.alignment = TextAlignment::Left;
  return text;
}

// The raft's seams over its planks and the floats round its rim.
void BuildRaft(Scene& scene, GameObject& raw, Vec2 size) {
  // Four seams make five equal planks. For a raft 10 wide, i from 1 to 4 gives x = -3, -1, 1 and
  // 3.
  for (int i = 1; i < 5; ++i) {
    const float x = size.x * (static_cast<float>(i) / 5.0f - 0.5f);
    AddShape(Child(scene, raw, "Seam", {x, 0, 0}), ShapeKind::Rect, {0.12f, size.y}, palette::kRaftSeam, kFillOrder + 1);
  }
  // Float centres lie 0.35 outside the plot's edge, a little beyond the outline, which reaches
  // 0.25. A 10 by 6 raft has them at x = -5.35, 0, 5.35 and z = -3.35, 0, 3.35.
  const Vec2 half = size * 0.5f + Vec2{0.35f, 0.35f};
  for (float u : {-1.0f, 0.0f, 1.0f})
    for (float v : {-1.0f, 0.0f, 1.0f}) {
      // The middle of the three by three grid would lie on the planks, so eight floats remain.
      if (u == 0 && v == 0) continue;
      GameObject& buoy = Child(scene, raw, "Float", {u * half.x, 0, v * half.y});
      AddShape(buoy, ShapeKind::Sprite, {1.1f, 1.1f}, palette::kLimitBuoyBand, kIconOrder - 1).spriteName = sprites::kBuoy;
    }
}

}  // namespace

// A site gets a raw plot, a finished look that starts hidden, a trigger to stand in and a price
// counter; construction, income, fence and pier parts depend on its kind and layout fields.
// References and addresses of components are kept here while more components are added, so a
// component must not move once created. The returned controller belongs to the scene's object, not
// to the caller.
BuildingController& BuildBuildingSite(Scene& scene, GameObject& registryObject, const SiteLayout& site,
                                      const TerrainLayout& terrain, BuildingGlobalController& registry) {
  const BuildingType kind = ParseKind(site.kind);
  GameObject& o = scene.CreateObject(site.id.empty() ? "Site" : site.id, &registryObject);
  Vec3 p = site.position;
  // The layout's own y is dropped in favour of the ground height at this x and z; the child
  // positions below count from there.
  p.y = terrain.HeightAt(p.x, p.z);
  o.transform().SetPosition(p);
  o.SetLayer(Layers::Building);
  o.AddComponent<UniqueId>().uniqueId = site.id;
  auto& controller = o.AddComponent<BuildingController>();
  controller.buildingType = kind;
  // Plots are flat: size.x runs along world x and size.y along world z, hence the boxes below
  // written as {size.x, height, size.y}.
  const Vec2 size = site.size;

  // The plot: a sand-coloured outline with the share paid filling it. Out at sea it is a raft of
  // planks on floats, so it never reads as a patch of sand in the water.
  GameObject& raw = Child(scene, o, "Raw");
  // The outline is half a unit larger than the plot drawn over it, which leaves a rim of 0.25 on
  // each side: a 6 by 4 plot has a 6.5 by 4.5 outline.
  AddShape(raw, ShapeKind::Rect, size + Vec2{0.5f, 0.5f}, Color::FromBytes(255, 255, 255, 200), kPlotOrder);
  GameObject& inner = Child(scene, raw, "Plot");
  AddShape(inner, ShapeKind::Rect, size, site.sharkTrap ? palette::kRaftPlank : Color::FromBytes(0xC8, 0xA8, 0x6E, 230),
           kPlotOrder + 1);
  GameObject& fill = Child(scene, raw, "Paid");
  // Made at full plot size; the controller gets the shape so that it can show the share paid.
  controller.progressFill = &AddShape(fill, ShapeKind::Rect, size, Color::FromBytes(0x8D, 0xD3, 0xC7, 230), kFillOrder);
  controller.rawBuilding = &raw;
  if (site.sharkTrap) BuildRaft(scene, raw, size);

  GameObject& icon = Child(scene, o, "Icon");
  auto& iconShape =
      AddShape(icon, ShapeKind::Sprite, {std::min(size.x, size.y) * 0.6f, std::min(size.x, size.y) * 0.6f},
               RoofColour(kind), kIconOrder);
  controller.buildingIconRaw = &iconShape;

  GameObject& done = Child(scene, o, "Done");
  // Tested before sharkTrap, so a fence is built as a gate even if that flag is set too. The rope
  // hangs under the raw object and the gate under the finished one, so swapping those two swaps
  // the closed look for the open one.
  if (kind == BuildingType::Fence) {
    // A rope with buoys across the way while it is closed; an open gate (two posts) once paid.
    GameObject& rope = Child(scene, raw, "Rope");
    AddShape(rope, ShapeKind::Rect, {0.2f, size.y + 2}, Color::FromBytes(0xFF, 0xF3, 0xE0), kIconOrder - 2);
    for (float z : {-0.5f, -0.17f, 0.17f, 0.5f}) {
      // The outer buoys sit on the rope's ends. With size.y = 8 the rope is 10 long and the buoys
      // are at z = -5, -1.7, 1.7 and 5.
      GameObject& buoy = Child(scene, raw, "Buoy", {0, 0, z * (size.y + 2)});
      AddShape(buoy, ShapeKind::Circle, {0.8f, 0.8f}, Color::FromBytes(0x3F, 0x51, 0xB5), kIconOrder - 1);
    }
    auto& gate = done.AddComponent<GateSwing>();
    // Half the distance between the posts less half a post's width. With size.y = 8 the posts
    // stand at z = -4.5 and 4.5 and a leaf is 4.05 long.
    const float leaf = (size.y + 1) * 0.5f - 0.45f;
    for (float z : {-0.5f, 0.5f}) {
      GameObject& post = Child(scene, done, "Post", {0, 0, z * (size.y + 1)});
      AddShape(post, ShapeKind::Rect, {0.9f, 0.9f}, Color::FromBytes(0xFF, 0xF3, 0xE0), kModelOrder);
      auto& postObstacle = post.AddComponent<NavMeshObstacle>();
      postObstacle.SetShape(NavMeshObstacleShape::Box);
      postObstacle.SetSize({0.9f, 2, 0.9f});
      // Just the posts cut holes in the navigation mesh; the leaves carry no obstacle, so the
      // finished gate leaves the way between the posts walkable.
      postObstacle.SetCarving(true);
      // A leaf hinged on the post, reaching to the middle of the way while closed.
      GameObject& hinge = Child(scene, post, "Hinge");
      // The leaf's centre is placed halfway from the hinge to the middle of the way, 2.25 for
      // size.y = 8, and -z points it inward from either post. As a child of the hinge it swings
      // about the post when the hinge turns.
      AddShape(Child(scene, hinge, "Leaf", {0, 0, -z * (leaf + 0.45f)}), ShapeKind::Rect, {0.3f, leaf},
               Color::FromBytes(0xFF, 0xF3, 0xE0), kModelOrder);
      (z < 0 ? gate.leftHinge : gate.rightHinge) = &hinge;
    }
  } else if (site.sharkTrap) {
    // Out at sea the finished site is the trap itself, which the sharks put here.
  } else {
    // The finished building: walls and a roof in the kind's colour, the kind's mark on top.
    AddShape(done, ShapeKind::Rect, size, Color::FromBytes(0xFF, 0xF3, 0xE0), kModelOrder);
    // The roof covers 80 percent of the walls' width and depth, so a pale border of wall shows
    // around it; the mark is smaller again and drawn last.
    GameObject& roof = Child(scene, done, "Roof");
    AddShape(roof, ShapeKind::Rect, size * 0.8f, RoofColour(kind), kModelOrder + 1);
    GameObject& mark = Child(scene, done, "Mark");
    auto& markShape = AddShape(mark, ShapeKind::Sprite, size * 0.6f, kWhite, kModelOrder + 2);
    // The sprite is looked up by the type's name in lower case, so a type named Soda needs a
    // picture called building_raw_soda. Renaming a type therefore means renaming its picture.
    markShape.spriteName = "building_raw_" + [&] {
      std::string n(BuildingTypeName(kind));
      // tolower is undefined for negative values, which a plain char can hold; hence the cast to
      // unsigned char first.
      for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return n;
    }();
    // Kept under the finished object, so that it becomes an obstacle along with the building and
    // the unpaid plot can still be walked on.
    GameObject& obstacleObject = Child(scene, done, "Obstacle");
    auto& obstacle = obstacleObject.AddComponent<NavMeshObstacle>();
    obstacle.SetShape(NavMeshObstacleShape::Box);
    obstacle.SetSize({size.x, 2, size.y});
    obstacle.SetCarving(true);
  }
  // Set once the look's children are in place; the site starts unpaid and the controller gets the
  // object to show later.
  done.SetActive(false);
  controller.doneBuilding = &done;
  auto& particle = done.AddComponent<ParticleEffect>();
  // Showing the finished building must not set off the effect by itself; it waits to be started
  // through the controller's pointer and then plays once.
  particle.playOnAwake = false;
  particle.loop = false;
  particle.color = Color::FromBytes(255, 255, 255, 220);
  controller.doneBuildingParticle = &particle;

  // Where the lifeguard stands to pay.
  GameObject& space = Child(scene, o, "InteractionSpace");
  space.SetLayer(Layers::Building);
  // A trigger reports the overlap without blocking, so the lifeguard can walk onto the plot. It
  // spans the plot exactly, 4 units high; standing on the outline is not enough.
  space.AddComponent<BoxCollider>(Vec3{size.x, 4, size.y}).isTrigger = true;
  space.AddComponent<PlayerInteractionSpace>();
  controller.interactionSpace = &space;

  // The counter of the money still needed.
  GameObject& ui = WorldCanvas(scene, o, "SiteUI", {0, 0.5f, size.y * 0.5f + 1.2f});
  controller.parentUI = &ui;
  controller.moneyText = &MoneyBadge(scene, ui, "MoneyLeft", {0, 0});
  auto& tint = o.AddComponent<SitePriceTint>();
  tint.site = &controller;
  tint.price = controller.moneyText;
  tint.canPay = palette::kCanAct;
  tint.cannotPay = palette::kCannotAct;
  // The number alone: the badge already carries the coin.
  controller._moneyFormat = "{0}";

  // With zero or less no construction parts are made and the controller's _timedBuilding keeps its
  // default, so code using it has to allow for a site without a timer.
  if (site.timedSeconds > 0) {
    GameObject& timed = Child(scene, o, "Construction");
    auto& timer = timed.AddComponent<TimedBuildingComponent>();
    timer._buildingTime = site.timedSeconds;
    GameObject& timedUi = WorldCanvas(scene, timed, "ConstructionUI", {0, 0.5f, size.y * 0.5f + 1.2f});
    GameObject& panel = scene.CreateObject("Panel", &timedUi);
    AddRect(panel, {0.5f, 0.5f}, {130, 52}, {0, 0});
    auto& back = panel.AddComponent<Image>();
    back.color = kPanel;
    back.cornerRadius = 12;
    back.raycastTarget = false;
    timer._buildingTimerText = &AddText(panel, "Time", "", 30, kWhite, {0.5f, 0.5f}, {130, 52});
    auto& dust = timed.AddComponent<ParticleEffect>();
    dust.playOnAwake = false;
    dust.color = Color::FromBytes(0xE0, 0xC0, 0x88, 200);
    dust.emissionRate = 6;
    timer._buildingParticle = &dust;
    // Lies under the construction object and so comes and goes with it; the timer also gets a
    // pointer to switch it by.
    GameObject& block = Child(scene, timed, "Obstacle");
    auto& blockObstacle = block.AddComponent<NavMeshObstacle>();
    blockObstacle.SetShape(NavMeshObstacleShape::Box);
    blockObstacle.SetSize({size.x, 2, size.y});
    timer._obstacle = &blockObstacle;
    // Scaffolding: a hatched frame over the plot while the clock runs.
    GameObject& scaffold = Child(scene, timed, "Scaffold");
    // The ring takes the longer side as its diameter, so on a 6 by 4 plot it is 6 across and
    // reaches past the shorter sides.
    AddShape(scaffold, ShapeKind::Ring, {std::max(size.x, size.y), std::max(size.x, size.y)},
             Color::FromBytes(0xFF, 0xF3, 0xE0, 230), kModelOrder)
        .ringThickness = 0.35f;
    timed.SetActive(false);
    controller._timedBuilding = &timer;
  }

  // Safety buildings such as watchtowers earn as well; what is left out is the plain kind, fences
  // and shark traps. For those the controller's moneyProducer is not set here.
  const bool earns = kind != BuildingType::SimpleBuilding && kind != BuildingType::Fence && !site.sharkTrap;
  if (earns) {
    auto& producer = o.AddComponent<BuildingMoneyProduce>();
    // An income time of zero or less in the layout means "not given" and leaves the producer's own
    // default delay.
    if (site.incomeSeconds > 0) producer.produceMoneyDelay = site.incomeSeconds;
    // Coins start at the site's centre and land 1.5 beyond its -z edge, opposite the counters and
    // clear of the finished building's obstacle.
    GameObject& land = Child(scene, o, "CoinLanding", {0, 0.3f, -(size.y * 0.5f + 1.5f)});
    producer.landPos = &land;
    producer.launchPos = &o;
    auto& display = o.AddComponent<BuildingMoneyTimer>();
    GameObject& timerUi = WorldCanvas(scene, o, "IncomeUI", {0, 0.5f, size.y * 0.5f + 1.2f});
    display.parentUI = &timerUi;
    GameObject& clock = scene.CreateObject("Countdown", &timerUi);
    AddRect(clock, {0.5f, 0.5f}, {120, 48}, {0, 0});
    auto& clockBack = clock.AddComponent<Image>();
    clockBack.color = kPanel;
    clockBack.cornerRadius = 12;
    clockBack.raycastTarget = false;
    display.timerText = &AddText(clock, "Time", "", 28, kWhite, {0.5f, 0.5f}, {120, 48});
    // The countdown and the ready money lie on top of each other in one canvas. They go into
    // separate lists so the display can show one group and hide the other; the countdown is the
    // one left on here.
    display.timerObjects.push_back(&clock);
    Label& ready = MoneyBadge(scene, timerUi, "MoneyReady", {0, 0});
    display.moneyText = &ready;
    // It is the badge's panel that is listed and hidden, not the label: hiding the label alone
    // would leave the coin and the dark back over the countdown.
    display.moneyDoneObjects.push_back(&ready.transform().Parent()->gameObject());
    ready.transform().Parent()->gameObject().SetActive(false);
    // Off as a whole until there is income to show, since the price counter occupies the same
    // place while the site is unpaid.
    timerUi.SetActive(false);
    producer.buildingTimer = &display;
    controller.moneyProducer = &producer;
  }

  if (kind == BuildingType::Fence) {
    auto& fence = o.AddComponent<FenceBuildingComponent>();
    fence.fenceID = site.fenceID;
    // Locked: a padlock with the fence's price.
    GameObject& locked = Child(scene, o, "Locked");
    GameObject& padlock = Child(scene, locked, "Padlock", {0, 0, 0.4f});
    AddShape(padlock, ShapeKind::Sprite, {3.0f, 3.0f}, Color::FromBytes(0x26, 0x32, 0x38), kIconOrder + 5).spriteName =
        "padlock";
    GameObject& lockedUi = WorldCanvas(scene, locked, "LockedPrice", {0, 0.5f, size.y * 0.5f + 1.2f});
    Label& price = MoneyBadge(scene, lockedUi, "Price", {0, 0});
    // Written once from the settings current at this moment, so they have to be in place before
    // the beach is built; nothing here refreshes the label later.
    price.SetText(std::to_string(BuildingSettingsScriptable::Current().SitePrice(kind, site.fenceID)));
    fence.lockedObj = &locked;
    // The padlock takes the icon's place. Clearing the controller's pointer as well keeps it from
    // working on the hidden icon, and has to come after the assignment made earlier for all kinds.
    icon.SetActive(false);
    controller.buildingIconRaw = nullptr;
    // The fence gets the ordinary price counter as well as the locked group, whose price hangs at
    // the same spot, so that it can switch between them.
    fence.priceObj = &ui;
    GameObject& swirl = Child(scene, o, "Swirl");
    AddShape(swirl, ShapeKind::Ring, {size.x + 1.5f, size.x + 1.5f}, Color::FromBytes(255, 255, 255, 190),
             kIconOrder - 1)
        .ringThickness = 0.25f;
    fence.gipnozSprite = &swirl;
  }

  if (site.pier) {
    auto& pier = o.AddComponent<BuildingControllerPier>();
    pier.buildingController = &controller;
    // Under the finished object, so the ring cannot show before the pier is built. At 0.3 of the
    // depth it stays on the plot: 3 from the centre when size.y = 10, where the edge is at 5.
    GameObject& area = Child(scene, done, "UpgradeArea", {0, 0, size.y * 0.3f});
    AddShape(area, ShapeKind::Ring, {2.5f, 2.5f}, Color::FromBytes(255, 255, 255, 160), kModelOrder + 3);
    pier.upgradeArea = &area;
  }

  if (site.sharkTrap) {
    // Shown with its zone; no fence waits for it. The first zone is never hidden.
    const Ref<BuildingController> ref(&controller);
    // Traps of zones 1 and 2 are listed as optional; one in another zone is entered in no list.
    if (site.zone == 1) registry.optionalBuildingsBesideFence_2.push_back(ref);
    if (site.zone == 2) registry.optionalBuildingsBesideFence_3_4.push_back(ref);
  } else if (kind != BuildingType::Fence && site.zone >= 0) {
    const Ref<BuildingController> ref(&controller);
    if (site.zone == 0) registry.buildingsDoneToUnlockFence_1.push_back(ref);
    if (site.zone == 1) registry.buildingsDoneToUnlockFence_2.push_back(ref);
    if (site.zone == 2) {
      registry.buildingsDoneToUnlockFence_3_4.push_back(ref);
      if (site.excludedFromAllDone) registry.buildingsDoneToUnlockFence_4.push_back(ref);
    }
  }
  return controller;
}

namespace {

void BuildUpgradeStation(Scene& scene, const BeachLayout& layout) {
  GameObject& o = scene.CreateObject("UpgradeStation");
  Vec3 p = layout.buildings.upgradeStation;
  p.y = layout.terrain.HeightAt(p.x, p.z);
  o.transform().SetPosition(p);
  o.SetLayer(Layers::Building);
  AddShape(o, ShapeKind::Rect, {4.5f, 4.5f}, Color::FromBytes(0x26, 0x32, 0x38, 200), kPlotOrder);
  GameObject& mark = Child(scene, o, "Mark");
  AddShape(mark, ShapeKind::Sprite, {2.6f, 2.6f}, kWhite, kIconOrder).spriteName = "upgrade";
  // As large as the pad drawn above, so standing anywhere on the pad counts. The station shares
  // the sites' layer and interaction component, but has no price and is not entered in the
  // registry.
  o.AddComponent<BoxCollider>(Vec3{4.5f, 4, 4.5f}).isTrigger = true;
  o.AddComponent<PlayerInteractionSpace>();
  o.AddComponent<UpgradeBuilding>();
}

}  // namespace

// The registry has to exist before the first site, which becomes its child and may enter itself in
// its lists. Sites are added in layout order, so that is also the order within those lists.
void BuildBeachBuildings(Scene& scene, const BeachLayout& layout) {
  GameObject& registryObject = scene.CreateObject("Buildings");
  auto& registry = registryObject.AddComponent<BuildingGlobalController>();
  for (const SiteLayout& site : layout.buildings.sites)
    BuildBuildingSite(scene, registryObject, site, layout.terrain, registry);
  if (layout.buildings.hasUpgradeStation) BuildUpgradeStation(scene, layout);

  auto& safety = scene.CreateObject("SafetyManager").AddComponent<SafetyManager>();
  // Gives the manager its event sources from outside. Both handlers keep a reference to the
  // manager, so the subscriptions collected in subs must end before the manager does.
  safety.subscribeSources = [](SafetyManager& manager, Subscriptions& subs) {
    // This event reports state changes of any holiday-maker; just the change to Drowned is passed
    // on.
    subs += NPCController::OnAnyNPCStateChanged.Subscribe([&manager](NPCController*, NPCState state) {
      if (state == NPCState::Drowned) manager.OnNPCDrowned();
    });
    subs +=
        DrownedAgent::OnAnyNPCSavedOnBeach.Subscribe([&manager](bool drowned) { manager.OnNPCSavedOnBeach(drowned); });
  };
}

// Builds the widgets first and then fills in the pointers of the two components that drive them,
// SafetyBarController on the bar and BuildingPopup on the canvas. Texts left empty here are
// placeholders for those components.
void BuildBuildingsInterface(Scene& scene, GameObject& canvas) {
  // The safety bar, top right: the level in a badge, a fill, the points within the level.
  GameObject& bar = scene.CreateObject("SafetyBar", &canvas);
  // Anchor and pivot are both the top right corner, so the bar keeps a margin of 16 from the two
  // edges whatever the canvas size.
  AddRect(bar, {1, 1}, {220, 56}, {-16, -16}, {1, 1});
  auto& barBack = bar.AddComponent<Image>();
  barBack.color = kPanel;
  barBack.cornerRadius = 12;
  barBack.raycastTarget = false;
  auto& barController = bar.AddComponent<SafetyBarController>();
  GameObject& shield = scene.CreateObject("Level", &bar);
  AddRect(shield, {0, 0.5f}, {44, 44}, {28, 0});
  auto& shieldImage = shield.AddComponent<Image>();
  shieldImage.color = Color::FromBytes(0x3F, 0x51, 0xB5);
  shieldImage.cornerRadius = 22;
  shieldImage.raycastTarget = false;
  barController.levelText = &AddText(shield, "LevelText", "1", 26, kWhite, {0.5f, 0.5f}, {44, 44});
  GameObject& track = scene.CreateObject("Track", &bar);
  auto& trackRect = track.AddComponent<RectTransform>();
  trackRect.anchorMin = {0, 0};
  trackRect.anchorMax = {1, 1};
  // The anchors stretch the track over the bar, so this is a difference from the bar's size: 220 -
  // 72 = 148 wide and 56 - 34 = 22 high. Resizing the bar resizes the track.
  trackRect.sizeDelta = {-72, -34};
  trackRect.anchoredPosition = {26, -8};
  auto& trackImage = track.AddComponent<Image>();
  trackImage.color = Color::FromBytes(255, 255, 255, 60);
  trackImage.raycastTarget = false;
  GameObject& filler = scene.CreateObject("Fill", &track);
  auto& fillRect = filler.AddComponent<RectTransform>();
  fillRect.anchorMin = {0, 0};
  // Both anchors are on the track's left edge and the width is zero, so the bar starts empty; the
  // pivot on the left keeps that edge still while the controller widens it.
  fillRect.anchorMax = {0, 1};
  fillRect.sizeDelta = {0, 0};
  fillRect.pivot = {0, 0.5f};
  auto& fillImage = filler.AddComponent<Image>();
  fillImage.color = Color::FromBytes(0x64, 0xB5, 0xF6);
  fillImage.raycastTarget = false;
  barController.fillerImageRect = &fillRect;
  Label& score = AddText(bar, "Score", "", 20, kWhite, {0.5f, 1}, {140, 26});
  score.gameObject().GetComponent<RectTransform>()->anchoredPosition = {26, -16};
  barController.safetyScoreText = &score;

  // The popup card, centred, hidden until a building asks for it.
  GameObject& card = scene.CreateObject("BuildingPopup", &canvas);
  AddRect(card, {0.5f, 0.5f}, {440, 420}, {0, 20});
  auto& cardBack = card.AddComponent<Image>();
  cardBack.color = palette::kMenuWindow;  // opaque: nothing of the beach shows through its text
  cardBack.cornerRadius = 12;
  // The popup sits on the canvas (always active) and shows or hides the card.
  auto& popup = canvas.AddComponent<BuildingPopup>();
  Label& title = AddText(card, "Title", "", 30, kWhite, {0.5f, 1}, {400, 44});
  title.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -36};
  popup.popupName = &title;
  GameObject& picture = scene.CreateObject("Picture", &card);
  AddRect(picture, {0.5f, 1}, {110, 110}, {0, -124});
  auto& pictureImage = picture.AddComponent<Image>();
  pictureImage.color = Color::FromBytes(255, 255, 255, 40);
  pictureImage.cornerRadius = 12;
  pictureImage.raycastTarget = false;
  popup.variableImage = &pictureImage;
  Label& name = AddText(card, "Name", "", 28, Color::FromBytes(0xFF, 0xF3, 0xE0), {0.5f, 1}, {400, 40});
  name.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -206};
  popup.nameText = &name;
  Label& description = AddText(card, "Description", "", 22, kWhite, {0.5f, 1}, {390, 110});
  description.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -280};
  popup.descriptionText = &description;
  GameObject& button = scene.CreateObject("OkButton", &card);
  AddRect(button, {0.5f, 0}, {180, 60}, {0, 46});
  // Raycasts are not switched off for this image, unlike the decorative ones, because the button
  // needs taps to land on it.
  auto& buttonImage = button.AddComponent<Image>();
  buttonImage.color = Color::FromBytes(0x43, 0xA0, 0x47);
  buttonImage.cornerRadius = 12;
  auto& ok = button.AddComponent<Button>();
  popup.okBtnText = &AddText(button, "Caption", "OK", 28, kWhite, {0.5f, 0.5f}, {180, 60});
  popup.closeButton = &ok;
  ok.isDefault = true;  // Enter or Space closes the card
  // The popup shows and hides what is in this list; the card is enough, since its texts, picture
  // and button are its children.
  popup.activeObjects.push_back(&card);
  card.SetActive(false);
}

}  // namespace tw::content
