#include "content/BeachSharks.h"

#include <string>

#include "content/ShapeBuild.h"
#include "content/UiBuild.h"
#include "core/GameLayers.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/CameraBrain.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/presentation/VirtualCamera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "population/NPCManager.h"
#include "sharks/NPCSharkController.h"
#include "sharks/SharkAreasManager.h"
#include "sharks/SharkAttackArea.h"
#include "sharks/SharkController.h"
#include "sharks/SharkManager.h"
#include "sharks/SharkTimerCondition.h"

namespace tw::content {

namespace {

// A shark seen from above: a long dark shadow under the surface and a slate fin cutting it;
// neither red nor gold, which belong to the lifeguard and the money.
const Color kSharkShadow = Color::FromBytes(16, 42, 77, 150);
const Color kSharkFin = Color::FromBytes(55, 71, 79);
const Color kFinFoam = Color::FromBytes(236, 248, 252, 200);

void BuildShark(Scene& scene, const SharkLayout& layout, GameObject& parent, int index) {
  GameObject& o = scene.CreateObject("Shark_" + std::to_string(index), &parent);
  o.SetLayer(Layers::Shark);
  o.transform().SetPosition(layout.position);
  // The body under the surface: round sections tapering from the head to the tail, then the tail
  // fin across it, so the shadow reads long and points where the shark swims.
  struct Section {
    float z, diameter;
  };
  for (const Section& section :
       {Section{1.7f, 1.3f}, Section{0.8f, 1.6f}, Section{-0.2f, 1.5f}, Section{-1.1f, 1.1f}, Section{-1.8f, 0.75f}}) {
    GameObject& body = scene.CreateObject("Body", &o);
    body.transform().SetLocalPosition({0, 0, section.z});
    AddShape(body, ShapeKind::Circle, {section.diameter, section.diameter}, kSharkShadow, 7);
  }
  GameObject& tail = scene.CreateObject("Tail", &o);
  tail.transform().SetLocalPosition({0, 0, -2.35f});
  AddShape(tail, ShapeKind::Rect, {1.5f, 0.4f}, kSharkShadow, 7);
  GameObject& foam = scene.CreateObject("FinFoam", &o);
  foam.transform().SetLocalPosition({0, 0, 0.45f});
  AddShape(foam, ShapeKind::Rect, {0.6f, 1.5f}, kFinFoam, 12);
  GameObject& fin = scene.CreateObject("Fin", &o);
  fin.transform().SetLocalPosition({0, 0, 0.4f});
  AddShape(fin, ShapeKind::Rect, {0.3f, 1.2f}, kSharkFin, 13);
  GameObject& jaws = scene.CreateObject("Jaws", &o);
  jaws.transform().SetLocalPosition({0, 0.4f, 2.6f});

  auto& shark = o.AddComponent<SharkController>();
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
  // The help icon: a white cross over the swimmer's head, shown while a shark is after it.
  GameObject& icon = scene.CreateObject("SharkHelpIcon", &o);
  icon.transform().SetLocalPosition({0, 0.5f, 1.6f});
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
