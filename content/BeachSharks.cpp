#include "content/BeachSharks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "content/Palette.h"
#include "content/ShapeBuild.h"
#include "content/SharkSway.h"
#include "content/UiBuild.h"
#include "content/UprightMark.h"
#include "core/GameLayers.h"
#include "core/UniqueId.h"
#include "economy/AirborneLook.h"
#include "economy/GravityMotionSequence.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/CameraBrain.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/presentation/VirtualCamera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "population/NPCManager.h"
#include "rescue/SharkStackPulledAgent.h"
#include "sharks/NPCSharkController.h"
#include "sharks/SharkAreasManager.h"
#include "sharks/SharkAttackArea.h"
#include "sharks/SharkController.h"
#include "sharks/SharkInTrapController.h"
#include "sharks/SharkManager.h"
#include "sharks/SharkParticleController.h"
#include "sharks/SharkTimerCondition.h"
#include "sharks/SharkTrapController.h"

namespace tw::content {

namespace {

namespace pal = palette;
using pal::kFinFoam;
using pal::kSharkFin;
using pal::kSharkShadow;

// The shark seen from above, facing its local z: a long body with its pectoral fins swept back,
// a forked tail that sways from a joint behind the body, and the dorsal fin with its wake while it
// patrols; `scale` 1 is a free shark. A caught shark is hauled at the surface in its own colour.
SharkSway& AddSharkBody(Scene& scene, GameObject& o, float scale, Color body = kSharkShadow) {
  GameObject& shape = scene.CreateObject("Body", &o);
  AddShape(shape, ShapeKind::Sprite, Vec2{2.9f, 4.6f} * scale, body, 7).spriteName = sprites::kSharkBody;
  GameObject& joint = scene.CreateObject("TailJoint", &o);
  joint.transform().SetLocalPosition({0, 0, -1.9f * scale});
  GameObject& tail = scene.CreateObject("Tail", &joint);
  auto& tailShape = AddShape(tail, ShapeKind::Sprite, Vec2{1.8f, 1.6f} * scale, body, 7);
  tailShape.spriteName = sprites::kSharkTail;
  tailShape.offset = {0, 0, -0.6f * scale};
  GameObject& fin = scene.CreateObject("DorsalFin", &o);
  fin.transform().SetLocalPosition({0, 0, 0.2f * scale});
  AddShape(fin, ShapeKind::Sprite, Vec2{2.0f, 3.0f} * scale, kSharkFin, 13).spriteName = sprites::kSharkDorsal;
  auto& sway = o.AddComponent<SharkSway>();
  sway.tail = &joint;
  sway.dorsalFin = &fin;
  return sway;
}

ParticleEffect& AddSplash(GameObject& o, int burst, float speed) {
  auto& splash = o.AddComponent<ParticleEffect>();
  splash.playOnAwake = burst == 0;
  splash.loop = burst == 0;
  splash.emissionRate = burst == 0 ? 18 : 0;
  splash.burstCount = burst;
  splash.duration = 0.6f;
  splash.lifetime = 0.7f;
  splash.startSpeed = speed;
  splash.startSize = 0.3f;
  splash.color = kFinFoam;
  splash.maxParticles = 32;
  return splash;
}

// The trap out at sea, on its finished site: a ring of net on dark floats with a door on the shore
// side, and the caught shark inside it, hidden until the trap catches one. The shark is carried
// and thrown like a swimmer, so it gets a swimmer's flight ashore.
SharkTrapController& BuildTrap(Scene& scene, GameObject& site, const RescueLayout& rescue, float spawnChance) {
  GameObject& o = scene.CreateObject("SharkTrap", &site);
  o.SetLayer(Layers::Building);
  // Deep enough to touch the lifeguard swimming at the surface over any sea floor.
  o.AddComponent<BoxCollider>(Vec3{4.4f, 18, 4.4f}).isTrigger = true;
  constexpr float kRadius = 2.6f;
  // Swimmers go round the cage.
  auto& obstacle = o.AddComponent<NavMeshObstacle>();
  obstacle.SetShape(NavMeshObstacleShape::Box);
  obstacle.SetSize({kRadius * 2, 2, kRadius * 2});
  obstacle.SetCarving(true);
  constexpr int kSegments = 12;
  GameObject& water = scene.CreateObject("Pen", &o);
  AddShape(water, ShapeKind::Circle, {kRadius * 2, kRadius * 2}, pal::kTrapWater, 5);
  for (int i = 0; i < kSegments; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kSegments;
    if (i == kSegments * 3 / 4) continue;  // the gap of the door, to the south
    const float a = degrees * Mathf::Deg2Rad;
    GameObject& net = scene.CreateObject("Net", &o);
    net.transform().SetLocalPosition({std::cos(a) * kRadius, 0, std::sin(a) * kRadius});
    net.transform().SetLocalRotation(Quat::Euler(0, -degrees, 0));
    AddShape(net, ShapeKind::Rect, {0.22f, 1.2f}, pal::kTrapNet, 14);
    GameObject& buoy = scene.CreateObject("Float", &o);
    const float b = (degrees + 15.0f) * Mathf::Deg2Rad;
    buoy.transform().SetLocalPosition({std::cos(b) * kRadius, 0, std::sin(b) * kRadius});
    AddShape(buoy, ShapeKind::Circle, {0.5f, 0.5f}, pal::kTrapFloat, 15);
  }
  // The door hangs from a hinge across the gap and stands up when shut; opened, it folds down
  // out to sea, clear of the gap.
  GameObject& hinge = scene.CreateObject("Door", &o);
  hinge.transform().SetLocalPosition({0, 0, -kRadius});
  GameObject& panel = scene.CreateObject("Panel", &hinge);
  panel.transform().SetLocalPosition({0, 2.4f, 0});
  AddShape(panel, ShapeKind::Rect, {1.5f, 0.45f}, kSharkFin, 16);

  GameObject& burstObject = scene.CreateObject("TakenSplash", &o);
  ParticleEffect& taken = AddSplash(burstObject, 24, 3.5f);

  GameObject& caught = scene.CreateObject("CaughtShark", &o);
  caught.SetLayer(Layers::Shark);
  caught.transform().SetLocalPosition({0, 0.2f, 0.3f});
  // The model first: the pulled agent turns its first child over while it is carried.
  GameObject& model = scene.CreateObject("Model", &caught);
  model.transform().SetLocalRotation(Quat::Euler(0, 70, 0));
  AddSharkBody(scene, model, 0.7f, pal::kCaughtShark);
  GameObject& calm = scene.CreateObject("Ripples", &caught);
  AddShape(calm, ShapeKind::Ring, {3.2f, 3.2f}, kFinFoam, 6).ringThickness = 0.12f;
  GameObject& thrash = scene.CreateObject("Thrashing", &caught);
  AddSplash(thrash, 0, 2.5f);
  AddShape(thrash, ShapeKind::Ring, {3.4f, 3.4f}, kFinFoam, 6).ringThickness = 0.25f;
  thrash.SetActive(false);
  GameObject& landingObject = scene.CreateObject("LandingSplash", &caught);
  ParticleEffect& landing = AddSplash(landingObject, 20, 2.5f);
  landing.color = Color::FromBytes(0xE0, 0xC0, 0x88, 220);  // sand thrown up

  auto& flight = caught.AddComponent<GravityMotionSequence>();
  flight._minTime = rescue.throwMinTime;
  flight._maxTime = rescue.throwMaxTime;
  flight._minDistance = rescue.throwMinDistance;
  flight._maxDistance = rescue.throwMaxDistance;
  flight._maxYPoint = rescue.throwMaxYPoint;
  flight.curveY = AnimationCurve({{0.0f, 0.0f, 0, 2.5f}, {0.5f, 1.0f, 0, 0}, {1.0f, 0.1f, -2.5f, 0}});
  GameObject& shadowObject = scene.CreateObject("Shadow", &caught);
  auto& shadow = AddShape(shadowObject, ShapeKind::Circle, {2.0f, 2.0f}, pal::kAirShadow, 4);
  shadow.visible = false;
  auto& airborne = caught.AddComponent<AirborneLook>();
  airborne.flight = &flight;
  airborne.figure = &model;
  airborne.shadow = &shadow;
  auto& pulled = caught.AddComponent<SharkStackPulledAgent>();
  auto& inTrap = caught.AddComponent<SharkInTrapController>();
  inTrap.animator = &caught.AddComponent<Animator>();
  inTrap.waterEffects_0 = &calm;
  inTrap.waterEffects_1 = &thrash;
  inTrap.landingEffect = &landing;
  inTrap.rampageRange = 10;

  auto& trap = o.AddComponent<SharkTrapController>();
  trap.sharkStackPulledAgent = &pulled;
  trap.trapDoor = &hinge;
  trap.sharkInTrap = &caught;
  trap.gettingSharkFromTrapEffect = &taken;
  trap.spawnChance = spawnChance;
  return trap;
}

// Where sharks hunt, so a player can plan round it: the water darkened inside, a dashed edge and
// a ring of slate buoys carrying a white fin.
void MarkSharkArea(Scene& scene, GameObject& area, float radius) {
  GameObject& tint = scene.CreateObject("SharkWater", &area);
  AddShape(tint, ShapeKind::Circle, {radius * 2, radius * 2}, pal::kSharkAreaTint, -320);
  constexpr int kDashes = 28;
  for (int i = 0; i < kDashes; i += 2) {
    const float degrees = 360.0f * (static_cast<float>(i) + 0.5f) / kDashes;
    const float a = degrees * Mathf::Deg2Rad;
    GameObject& dash = scene.CreateObject("SharkEdge", &area);
    dash.transform().SetLocalPosition({std::cos(a) * radius, 0, std::sin(a) * radius});
    dash.transform().SetLocalRotation(Quat::Euler(0, -degrees, 0));
    AddShape(dash, ShapeKind::Rect, {0.25f, 2 * Mathf::PI * radius / kDashes}, pal::kSharkAreaEdge, -318);
  }
  const int buoys = std::max(4, static_cast<int>(2 * Mathf::PI * radius / shapes::kSharkBuoySpacing));
  for (int i = 0; i < buoys; ++i) {
    const float a = (360.0f * static_cast<float>(i) / static_cast<float>(buoys) + 45.0f) * Mathf::Deg2Rad;
    GameObject& buoy = scene.CreateObject("SharkBuoy", &area);
    buoy.transform().SetLocalPosition({std::cos(a) * radius, 0, std::sin(a) * radius});
    AddShape(buoy, ShapeKind::Sprite, {shapes::kSharkBuoy, shapes::kSharkBuoy}, pal::kSharkFin, 5).spriteName =
        sprites::kSharkBuoy;
  }
}

BuildingController* FindSite(Scene& scene, const std::string& id) {
  auto* registry = scene.FindObjectOfType<BuildingGlobalController>(true);
  if (!registry) return nullptr;
  for (Transform* child : registry->transform().Children()) {
    const auto* unique = child->gameObject().GetComponent<UniqueId>();
    if (unique && unique->uniqueId == id) return child->gameObject().GetComponent<BuildingController>();
  }
  return nullptr;
}

void BuildShark(Scene& scene, const SharkLayout& layout, GameObject& parent, int index) {
  GameObject& o = scene.CreateObject("Shark_" + std::to_string(index), &parent);
  o.SetLayer(Layers::Shark);
  o.transform().SetPosition(layout.position);
  SharkSway& sway = AddSharkBody(scene, o, 1);
  GameObject& jaws = scene.CreateObject("Jaws", &o);
  jaws.transform().SetLocalPosition({0, 0.4f, 2.6f});

  auto& shark = o.AddComponent<SharkController>();
  sway.shark = &shark;
  shark.animator = &o.AddComponent<Animator>();
  shark.eatNpcPos = &jaws;
  shark.movingSpeed = layout.movingSpeed;
  shark.swimToTargetTime = layout.swimToTargetTime;
  shark.spinTime = layout.spinTime;
  shark.startSpinRadius = layout.startSpinRadius;
  shark.endSpinRadius = layout.endSpinRadius;
  shark.sphereCastRadius = layout.sphereCastRadius;
  shark.angleRotation = layout.angleRotation;
  int p = 0;
  for (const Vec3& point : layout.patrol) {
    GameObject& marker = scene.CreateObject("Patrol_" + std::to_string(p++), &parent);
    marker.transform().SetPosition(point);
    shark.idleMovingPoints.push_back(&marker);
  }
  // While it holds a swimmer the water churns white around its jaws.
  GameObject& churn = scene.CreateObject("Churn", &o);
  churn.transform().SetLocalPosition({0, 0, 1.8f});
  AddSplash(churn, 0, 3.0f);
  AddShape(churn, ShapeKind::Ring, {3.6f, 3.6f}, kFinFoam, 6).ringThickness = 0.35f;
  auto& particles = o.AddComponent<SharkParticleController>();
  particles.sharkController = &shark;
  particles.particles.push_back(&churn);
}

}  // namespace

void AddSharkCompanion(GameObject& o) {
  Scene& scene = o.scene();
  auto& companion = o.AddComponent<NPCSharkController>();
  GameObject& search = scene.CreateObject("SharkSearch", &o);
  search.SetLayer(Layers::NPCSharkLookingCollider);
  auto& collider = search.AddComponent<SphereCollider>();
  collider.isTrigger = true;
  collider.radius = 0.6f;
  companion.sharkSearchCollider = &collider;
  companion.helperTrans = &scene.CreateObject("SharkHelper", &o);
  // The help icon: a white cross beside the swimmer, shown while a shark is after it, upright
  // while the shark turns the swimmer round (the help bubble of its indicator sits above it).
  GameObject& icon = scene.CreateObject("SharkHelpIcon", &o);
  constexpr Vec3 kBeside{1.3f, 0.5f, 0.3f};
  icon.transform().SetLocalPosition(kBeside);
  icon.AddComponent<UprightMark>().worldOffset = kBeside;
  AddShape(icon, ShapeKind::Rect, {0.9f, 0.28f}, Color::White(), 14);
  AddShape(scene.CreateObject("Upright", &icon), ShapeKind::Rect, {0.28f, 0.9f}, Color::White(), 14);
  companion.helpTextUI = &icon;
}

void BuildSharks(Scene& scene, const BeachLayout& layout, NPCManager& npcManager, GameObject& mainCamera) {
  // A beach whose layout names no sharks has none (no setup error either).
  if (layout.sharks.sharks.empty() && layout.sharks.areas.empty()) return;
  GameObject& root = scene.CreateObject("Sharks");
  int index = 0;
  for (const SharkLayout& shark : layout.sharks.sharks) BuildShark(scene, shark, root, index++);

  GameObject& areasObject = scene.CreateObject("SharkAreas", &root);
  auto& areas = areasObject.AddComponent<SharkAreasManager>();
  for (const SharkAreaLayout& a : layout.sharks.areas) {
    GameObject& o = scene.CreateObject(a.name, &areasObject);
    o.transform().SetPosition(a.center);
    auto& area = o.AddComponent<SharkAttackArea>();
    area.radius = a.radius;
    MarkSharkArea(scene, o, a.radius);
    if (!a.site.empty()) {
      BuildingController* site = FindSite(scene, a.site);
      GameObject* done = site ? site->doneBuilding.Get() : nullptr;
      if (!done) {
        LogError("Shark area '{}': no building site '{}' for its trap; the area stays open for good", a.name, a.site);
      } else {
        area.building = site;
        area.sharkTrapController = &BuildTrap(scene, *done, layout.rescue, layout.sharks.trapSpawnChance);
      }
    }
    if (a.zone == 0) areas.sharkAttackAreas_0.push_back(&area);
    if (a.zone == 1) areas.sharkAttackAreas_1.push_back(&area);
  }
  npcManager.sharkAreasManager = &areas;

  auto& timer = root.AddComponent<SharkTimerCondition>();
  timer._minTime = layout.sharks.timerMinTime;
  timer._maxTime = layout.sharks.timerMaxTime;
  npcManager._sharkAppearConditions.push_back(&timer);

  // The close-up of the first attack: a nearer view of the prey and a caption.
  auto& manager = scene.CreateObject("SharkManager", &root).AddComponent<SharkManager>();
  mainCamera.AddComponent<CameraBrain>();
  GameObject& closeUp = scene.CreateObject("SharkAttackCamera", &root);
  auto& camera = closeUp.AddComponent<VirtualCamera>();
  camera.followOffset = {0, 40, 0};
  camera.orthographicSize = 12;
  camera.damping = 0.3f;
  closeUp.SetActive(false);
  manager.attackCamera = &camera;
  GameObject& canvas = MakeCanvas(scene, "SharkAttackCanvas");
  GameObject& panel = scene.CreateObject("SharkAttackText", &canvas);
  AddRect(panel, {0.5f, 0.78f}, {420, 80}, {0, 0});
  auto& background = panel.AddComponent<Image>();
  background.color = Color::FromBytes(38, 50, 56, 217);  // the interface panel colour at 85 %
  background.raycastTarget = false;
  AddText(panel, "Caption", "Shark attack!", 44, Color::White(), {0.5f, 0.5f}, {420, 80});
  panel.SetActive(false);
  manager.attackText = &panel;
}

}  // namespace tw::content
