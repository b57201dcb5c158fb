#include "content/BeachTemplates.h"

#include "content/Palette.h"
#include "content/ShapeBuild.h"
#include "core/GameLayers.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneyPlayerCollecter.h"
#include "lifeguard/AgentInWaterController.h"
#include "lifeguard/KeepInsideArea.h"
#include "lifeguard/PlayerController.h"
#include "lifeguard/PlayerInteractionCollider.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/PlayerUserInputController.h"
#include "lifeguard/PlayerWaterParticles.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "population/NPCController.h"
#include "population/NPCParameters_Data.h"
#include "population/NpcStateLook.h"

namespace tw::content {

namespace {

namespace pal = palette;

// A holiday-maker seen from above: a round body, a head, a swimmer's ring in the water, and for
// the alarm the pulsing ring, raised arms and (once drowned) the dark halo.
void AddTouristLook(GameObject& o, Color color) {
  Scene& scene = o.scene();
  auto& look = o.AddComponent<NpcStateLook>();
  look.ownColor = color;
  look.drownedColor = pal::kDrowned;
  look.swimRingColor = pal::kSwimRing;
  look.alarmFrom = pal::kAlarmFrom;
  look.alarmTo = pal::kAlarmTo;

  GameObject& halo = scene.CreateObject("DrownedHalo", &o);
  look.drownedHalo =
      &AddShape(halo, ShapeKind::Circle, {shapes::kDrownedHalo, shapes::kDrownedHalo}, pal::kDrownedHalo, 8);
  look.drownedHalo->visible = false;
  GameObject& ring = scene.CreateObject("SwimRing", &o);
  look.swimRing = &AddShape(ring, ShapeKind::Ring, {1.9f, 1.9f}, pal::kSwimRing, 9);
  look.swimRing->visible = false;
  GameObject& alarm = scene.CreateObject("AlarmRing", &o);
  auto& alarmShape = AddShape(alarm, ShapeKind::Ring, {shapes::kAlarmRing, shapes::kAlarmRing}, pal::kAlarmFrom, 9);
  alarmShape.ringThickness = 0.28f;
  alarmShape.visible = false;
  look.alarmRing = &alarmShape;

  GameObject& bodyObject = scene.CreateObject("Body", &o);
  look.body = &AddShape(bodyObject, ShapeKind::Circle, {shapes::kSwimmerBody, shapes::kSwimmerBody}, color, 10);
  // A head, skin-toned, makes the top-down figure read as a person.
  GameObject& head = scene.CreateObject("Head", &bodyObject);
  head.transform().SetLocalPosition({0, 0, 0.15f});
  look.head = &AddShape(head, ShapeKind::Circle, {shapes::kSwimmerHead, shapes::kSwimmerHead}, pal::kSkin, 11);

  // Both arms up over the head, hands open: only while calling for help.
  GameObject& arms = scene.CreateObject("RaisedArms", &o);
  for (float side : {-1.0f, 1.0f}) {
    GameObject& arm = scene.CreateObject("Arm", &arms);
    arm.transform().SetLocalPosition({side * 0.42f, 0, 0.55f});
    arm.transform().SetLocalRotation(Quat::Euler(0, side * 25.0f, 0));
    AddShape(arm, ShapeKind::Rect, {0.2f, 0.75f}, color, 12);
    GameObject& hand = scene.CreateObject("Hand", &arm);
    hand.transform().SetLocalPosition({0, 0, 0.42f});
    AddShape(hand, ShapeKind::Circle, {0.3f, 0.3f}, pal::kSkin, 13);
  }
  arms.SetActive(false);
  look.raisedArms = &arms;
}

// A coin: round gold, a darker rim and a white glint.
void AddCoinLook(GameObject& o, int order) {
  AddShape(o, ShapeKind::Circle, {shapes::kCoin, shapes::kCoin}, pal::kGold, order);
  GameObject& rim = o.scene().CreateObject("Rim", &o);
  AddShape(rim, ShapeKind::Ring, {shapes::kCoin, shapes::kCoin}, pal::kGoldRim, order + 1).ringThickness = 0.11f;
  GameObject& glint = o.scene().CreateObject("Glint", &o);
  glint.transform().SetLocalPosition({-0.14f, 0, 0.14f});
  AddShape(glint, ShapeKind::Circle, {0.18f, 0.18f}, pal::kGlint, order + 2);
}

ObjectTemplate MakeTourist(std::string name, Color color) {
  return {name, [color](GameObject& o) {
            o.SetLayer(Layers::NPC);
            auto& agent = o.AddComponent<NavMeshAgent>();
            agent.SetRadius(0.45f);
            agent.SetHeight(1.8f);
            auto& npc = o.AddComponent<NPCController>();
            npc.navMeshAgent = &agent;
            npc.npcData = Resources::Get().Load<NPCParameters_Data>("NPCParameters_Data");
            auto& contact = o.AddComponent<CapsuleCollider>();
            contact.isTrigger = true;
            contact.radius = 0.6f;
            contact.height = 1.8f;
            contact.center = {0, 0.9f, 0};

            AddTouristLook(o, color);
          }};
}

}  // namespace

BeachTemplates BeachTemplates::Make() {
  BeachTemplates t;
  t.tourists.push_back(MakeTourist("Tourist_Violet", pal::kSwimmerViolet));
  t.tourists.push_back(MakeTourist("Tourist_Teal", pal::kSwimmerTeal));
  t.tourists.push_back(MakeTourist("Tourist_Green", pal::kSwimmerGreen));
  t.tourists.push_back(MakeTourist("Tourist_Brown", pal::kSwimmerBrown));
  t.coin = {"Coin", [](GameObject& o) {
              o.SetLayer(Layers::MoneyCollider);
              o.AddComponent<Animator>();
              auto& c = o.AddComponent<SphereCollider>();
              c.isTrigger = true;
              c.radius = 0.45f;
              auto& coin = o.AddComponent<MoneyFlyingComponent>();
              coin.maxMovementHeight = 2.0f;
              AddCoinLook(o, 30);
            }};
  t.spendingCoin = {"SpendingCoin", [](GameObject& o) { AddCoinLook(o, 40); }};
  return t;
}

const ObjectTemplate* BeachTemplates::Tourist(const std::string& name) const {
  for (auto& t : tourists)
    if (t.name == name) return &t;
  return nullptr;
}

namespace {

// The lifeguard from above: larger than anyone, red with a white stripe, a yellow rescue tube
// over the shoulder and a white marker ahead showing where it faces.
void AddLifeguardLook(GameObject& model) {
  Scene& scene = model.scene();
  const float body = shapes::kLifeguardBody;
  GameObject& tube = scene.CreateObject("Tube", &model);
  tube.transform().SetLocalPosition({0.78f, 0, -0.1f});
  AddShape(tube, ShapeKind::Rect, {0.36f, 1.2f}, pal::kLifeguardTube, 19);
  for (float end : {-0.6f, 0.6f}) {
    GameObject& cap = scene.CreateObject("TubeEnd", &tube);
    cap.transform().SetLocalPosition({0, 0, end});
    AddShape(cap, ShapeKind::Circle, {0.36f, 0.36f}, pal::kLifeguardTube, 19);
  }
  GameObject& shoulders = scene.CreateObject("Shoulders", &model);
  AddShape(shoulders, ShapeKind::Rect, {body * 1.05f, 0.55f}, pal::kLifeguardShade, 19);
  AddShape(model, ShapeKind::Circle, {body, body}, pal::kLifeguard, 20);
  GameObject& stripe = scene.CreateObject("Stripe", &model);
  stripe.transform().SetLocalPosition({0, 0, -0.35f});
  AddShape(stripe, ShapeKind::Rect, {body * 0.86f, 0.22f}, pal::kLifeguardStripe, 21);
  GameObject& head = scene.CreateObject("Head", &model);
  head.transform().SetLocalPosition({0, 0, 0.2f});
  AddShape(head, ShapeKind::Circle, {0.7f, 0.7f}, pal::kSkin, 22);
  GameObject& facing = scene.CreateObject("Facing", &model);
  facing.transform().SetLocalPosition({0, 0, body * 0.5f + 0.25f});
  facing.transform().SetLocalRotation(Quat::Euler(0, 45, 0));
  AddShape(facing, ShapeKind::Rect, {0.38f, 0.38f}, pal::kLifeguardStripe, 22);
}

}  // namespace

ObjectTemplate MakeLifeguardTemplate(const LifeguardLook& look) {
  return {"Lifeguard", [look](GameObject& o) {
            Scene& scene = o.scene();
            o.SetTag("Player");
            o.SetLayer(Layers::Player);
            auto& body = o.AddComponent<Rigidbody>();
            body.useGravity = true;
            auto& capsule = o.AddComponent<CapsuleCollider>();
            capsule.radius = 0.5f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};

            // The model turns; the root only moves.
            GameObject& model = scene.CreateObject("Model", &o);
            auto& animator = model.AddComponent<Animator>();
            AddLifeguardLook(model);

            GameObject& vfx = scene.CreateObject("WaterVFX", &o);
            auto& ring = AddShape(vfx, ShapeKind::Ring, {2.2f, 2.2f}, Color::FromBytes(255, 255, 255, 200), 18);
            ring.ringThickness = 0.22f;
            auto& wake = vfx.AddComponent<ParticleEffect>();
            wake.emissionRate = 14;
            wake.lifetime = 0.8f;
            wake.startSpeed = 1.2f;
            wake.startSize = 0.25f;
            wake.color = Color::FromBytes(255, 255, 255, 200);
            vfx.SetActive(false);
            GameObject& splashObject = scene.CreateObject("ShallowSplash", &o);
            auto& splash = splashObject.AddComponent<ParticleEffect>();
            splash.playOnAwake = false;
            splash.emissionRate = 10;
            splash.lifetime = 0.5f;
            splash.startSpeed = 1.6f;
            splash.startSize = 0.2f;
            splash.color = Color::FromBytes(220, 250, 255, 220);

            auto& input = o.AddComponent<PlayerUserInputController>();
            // Pixels of drag: a short dead zone, full speed a thumb's width out.
            input.minTouchDistance = 8;
            input.maxTouchDistance = 70;
            auto& speed = o.AddComponent<SpeedParameter>();
            auto& controller = o.AddComponent<PlayerController>();
            controller._animator = &animator;
            controller._playerUserInputController = &input;
            controller._rotatingSpeed = 540;
            auto& water = o.AddComponent<AgentInWaterController>();
            water._slowYPosition = look.slowYPosition;
            water._swimYPosition = look.swimYPosition;
            water.animator = &animator;
            water._rigidbody = &body;
            water._speedParameter = &speed;
            water._waterVFX = &vfx;
            o.AddComponent<PlayerParametersContainer>();
            auto& bounds = o.AddComponent<KeepInsideArea>();
            bounds.bodyRadius = shapes::kLifeguardBody * 0.5f;
            bounds.min = look.areaMin;
            bounds.max = look.areaMax;
            auto& particles = o.AddComponent<PlayerWaterParticles>();
            particles.waterParticles.push_back(&wake);
            particles.semiWaterParticles.push_back(&splash);

            GameObject& interaction = scene.CreateObject("InteractionCollider", &o);
            interaction.SetLayer(Layers::PlayerInteractionCollider);
            auto& sensor = interaction.AddComponent<SphereCollider>();
            sensor.isTrigger = true;
            sensor.radius = 0.6f;
            auto& fill = interaction.AddComponent<Image>();
            fill.type = ImageType::Filled;
            interaction.AddComponent<PlayerInteractionCollider>().filledImage = &fill;

            auto& collector = o.AddComponent<MoneyPlayerCollecter>();
            collector.sphereCastRadius = 2.5f;
            collector.targetTrans = &o;
          }};
}

}  // namespace tw::content
