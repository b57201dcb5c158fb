#include "content/BeachTemplates.h"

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

            auto& look = o.AddComponent<NpcStateLook>();
            look.ownColor = color;
            GameObject& ring = o.scene().CreateObject("SwimRing", &o);
            auto& ringShape = AddShape(ring, ShapeKind::Ring, {1.9f, 1.9f}, Color::White(), 9);
            ringShape.visible = false;
            GameObject& bodyObject = o.scene().CreateObject("Body", &o);
            look.body = &AddShape(bodyObject, ShapeKind::Circle, {1.2f, 1.2f}, color, 10);
            look.swimRing = &ringShape;
            // A head, a shade lighter, makes the top-down figure read as a person.
            GameObject& head = o.scene().CreateObject("Head", &bodyObject);
            head.transform().SetLocalPosition({0, 0, 0.15f});
            AddShape(head, ShapeKind::Circle, {0.55f, 0.55f}, Color::FromBytes(246, 206, 170), 11);
          }};
}

}  // namespace

BeachTemplates BeachTemplates::Make() {
  BeachTemplates t;
  t.tourists.push_back(MakeTourist("Tourist_Coral", Color::FromBytes(246, 112, 96)));
  t.tourists.push_back(MakeTourist("Tourist_Teal", Color::FromBytes(40, 170, 150)));
  t.tourists.push_back(MakeTourist("Tourist_Sun", Color::FromBytes(250, 196, 48)));
  t.coin = {"Coin", [](GameObject& o) {
              o.SetLayer(Layers::MoneyCollider);
              o.AddComponent<Animator>();
              auto& c = o.AddComponent<SphereCollider>();
              c.isTrigger = true;
              c.radius = 0.45f;
              auto& coin = o.AddComponent<MoneyFlyingComponent>();
              coin.maxMovementHeight = 2.0f;
              AddShape(o, ShapeKind::Circle, {0.8f, 0.8f}, Color::FromBytes(255, 204, 40), 30);
              GameObject& rim = o.scene().CreateObject("Rim", &o);
              auto& r = AddShape(rim, ShapeKind::Ring, {0.8f, 0.8f}, Color::FromBytes(196, 140, 10), 31);
              r.ringThickness = 0.1f;
            }};
  t.spendingCoin = {"SpendingCoin", [](GameObject& o) {
                      AddShape(o, ShapeKind::Rect, {0.7f, 0.45f}, Color::FromBytes(255, 214, 60), 40);
                    }};
  return t;
}

const ObjectTemplate* BeachTemplates::Tourist(const std::string& name) const {
  for (auto& t : tourists)
    if (t.name == name) return &t;
  return nullptr;
}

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
            AddShape(model, ShapeKind::Circle, {1.3f, 1.3f}, Color::FromBytes(226, 38, 44), 20);
            GameObject& shoulders = scene.CreateObject("Shoulders", &model);
            AddShape(shoulders, ShapeKind::Rect, {1.5f, 0.5f}, Color::FromBytes(196, 24, 30), 19);
            GameObject& head = scene.CreateObject("Head", &model);
            head.transform().SetLocalPosition({0, 0, 0.2f});
            AddShape(head, ShapeKind::Circle, {0.6f, 0.6f}, Color::FromBytes(240, 196, 150), 21);
            GameObject& nose = scene.CreateObject("Facing", &model);
            nose.transform().SetLocalPosition({0, 0, 0.85f});
            AddShape(nose, ShapeKind::Circle, {0.3f, 0.3f}, Color::White(), 22);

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
