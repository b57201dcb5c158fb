/*
 * Dresses an NPC in its full presentation, wires the parts together as on the beach and hands back
 * direct pointers to them. The template builds the object, `MakePresented()` places it and looks
 * up its parts, and `MakeDrowning()` goes on to a swimmer in trouble. The constructor supplies the
 * game settings and starts recording spawned coins, so it works before any object exists. Coins
 * appear only in tests that also call `MakeCoinService()`, which relies on the economy fixture's
 * coin template.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/SettingsScriptable.h"
#include "core/StaticScriptableGetter.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/MaterialColor.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/resources/Resources.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/Label.h"
#include "population/DrownedAgentEvents.h"
#include "population/EyelidsSwitcher.h"
#include "population/MoneyComponentNPC.h"
#include "population/NPCAnimatorController.h"
#include "population/NPCLifebuoyComponent.h"
#include "population/NPCParticleController.h"
#include "population/NPCSpeakingComponent.h"
#include "rescue/DrownedAgent.h"
#include "rescue/RescuerAgent.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/population/PopulationFixture.h"

namespace tw::testing {

// Stands in for the rescue's drowned agent: the two events the NPC's own components hear, and
// the take-over the rescuer does when it picks the swimmer up.
class StandInDrownedAgent : public Component, public DrownedAgentEvents {
 public:
  // Public so that tests can raise them directly and play a rescue without a rescuer.
  Event<> OnDrownerPickedUp;
  Event<bool> SavedOnBeach;
  Event<>& DrownerPickedUpEvent() override { return OnDrownerPickedUp; }
  Event<bool>& SavedOnBeachEvent() override { return SavedOnBeach; }

  // The event comes last, so listeners find the swimmer no longer drowning and its controller
  // already disabled. Raising it earlier would show them a state the rescue never presents.
  void PickUp() {
    auto* npc = gameObject().GetComponent<NPCController>();
    npc->StopDrowning();
    npc->SetEnabled(false);
    OnDrownerPickedUp.Raise();
  }
};

// A holiday-maker with its whole presentation: eyes, bubble, splashes, lifebuoy, payout.
struct PresentedNpc {
  // These pointers are borrowed from the scene and must not be used once the object is destroyed.
  GameObject* object = nullptr;
  NPCController* npc = nullptr;
  // The `realAgent` argument decides which one is set; the other stays null.
  StandInDrownedAgent* agent = nullptr;  // one of these two
  DrownedAgent* drownedAgent = nullptr;
  Animator* animator = nullptr;
  EyelidsSwitcher* eyes = nullptr;
  NPCSpeakingComponent* speech = nullptr;
  NPCParticleController* particles = nullptr;
  NPCLifebuoyComponent* lifebuoy = nullptr;
  MoneyComponentNPC* money = nullptr;
  GameObject* opened = nullptr;
  GameObject* closed = nullptr;
  GameObject* bubble = nullptr;
  Label* bubbleText = nullptr;
  GameObject* splash = nullptr;
  GameObject* sparkle = nullptr;
  GameObject* ring = nullptr;
  MaterialColor* ringMaterial = nullptr;
  GameObject* target = nullptr;
};

class PresentationTest : public PopulationTest {
 protected:
  // Has to agree with `lifebuoyFlyingTime` in the settings text below, as the tests turn this
  // value into frame counts.
  static constexpr float kLifebuoyFlyingTime = 1.0f;
  static constexpr Color kRingColor{0.9f, 0.95f, 1.0f, 1.0f};

  PresentationTest() {
    auto settings = FromJsonText<SettingsScriptable>(
        R"({"moneyMovingTime": 0.5, "moneyDroppingTime": 0.25, "lifebuoyFlyingTime": 1.0})");
    Resources::Get().Provide(StaticScriptableGetter::kSettingsName, *settings);
    // Records coins in spawn order, so `coins[0]` is the earliest since the last clear. The
    // handler captures `this`, and `subs` is declared after `coins`, so the subscription goes
    // before the list it writes to.
    subs += MoneySceneSystem::OnMoneySpawn.Subscribe([this](MoneyFlyingComponent* coin) { coins.push_back(coin); });
  }

  void MakeCoinService(int poolSize = 40) {
    // Pool size and coin template are set inside the assembly, together with the component's
    // creation.
    scene().Assemble([&] {
      auto& s = scene().CreateObject("MoneyService").AddComponent<MoneySceneSystem>();
      s.prespawnAmount = poolSize;
      s.spawnPrefab = CoinTemplate();
    });
  }

  // With `realAgent` the rescue's own drowned agent sits on the NPC, with its contact volume.
  ObjectTemplate PresentedTemplate(bool realAgent) {
    // A local copy for the builder to capture, so the template depends on the shared parameters
    // and not on the fixture object.
    std::shared_ptr<const NPCParameters_Data> data = params;
    return {"presented", [data, realAgent](GameObject& o) {
              Scene& scene = o.scene();
              o.AddComponent<NavMeshAgent>();
              auto& npc = o.AddComponent<NPCController>();
              npc.npcData = data;
              if (realAgent) {
                // The contact volume is a trigger, so it reports touches without pushing the
                // swimmer about.
                auto& contact = o.AddComponent<CapsuleCollider>();
                contact.isTrigger = true;
                contact.radius = 0.6f;
                o.AddComponent<DrownedAgent>();
              } else {
                o.AddComponent<StandInDrownedAgent>();
              }
              o.AddComponent<Animator>();
              o.AddComponent<NPCAnimatorController>().npcController = &npc;

              // As on the beach's templates: the switcher on the head, the eyes and the
              // reanimation's sparkle under it.
              GameObject& head = scene.CreateObject("Head", &o);
              // The switcher sits on the head and not on the root, which is why `MakePresented()`
              // has to search the children for it.
              auto& eyes = head.AddComponent<EyelidsSwitcher>();
              eyes._npcController = &npc;
              eyes._opened = &scene.CreateObject("EyesOpen", &head);
              eyes._closed = &scene.CreateObject("EyesClosed", &head);
              GameObject& sparkle = scene.CreateObject("Sparkle", &head);
              sparkle.AddComponent<ParticleEffect>();
              // Starts hidden, so a visible sparkle in a test can only come from the reanimation.
              sparkle.SetActive(false);

              GameObject& bubble = scene.CreateObject("Bubble", &o);
              auto& speech = o.AddComponent<NPCSpeakingComponent>();
              speech.controller = &npc;
              speech.dialogParent = &bubble;
              speech.dialogText = &bubble.AddComponent<Label>();

              auto& particles = o.AddComponent<NPCParticleController>();
              particles.controller = &npc;
              // One splash is enough, and it must be there: `MakePresented()` reads entry 0 of
              // this list.
              particles.particles.push_back(&scene.CreateObject("Splash", &o));

              GameObject& ring = scene.CreateObject("Lifebuoy", &o);
              ring.transform().SetLocalPosition({0, 0.5f, 0});
              auto& material = ring.AddComponent<MaterialColor>();
              // Coloured before the lifebuoy component is added. The fade test expects exactly
              // this colour back once the ring has gone.
              material.SetColor(NPCLifebuoyComponent::kColorProperty, kRingColor);
              GameObject& target = scene.CreateObject("LifebuoyTarget", &o);
              auto& lifebuoy = o.AddComponent<NPCLifebuoyComponent>();
              lifebuoy.meshRenderer = &material;
              lifebuoy.lifebuoyVisible = &ring;
              lifebuoy.lifebuoyCollider = &target;

              o.AddComponent<MoneyComponentNPC>();
            }};
  }

  // Runs no frame itself, so a test that needs the components past their first frame must step
  // once before using them.
  PresentedNpc MakePresented(Vec3 at, bool realAgent = false) {
    PresentedNpc p;
    p.object = &scene().Instantiate(PresentedTemplate(realAgent), at);
    GameObject& o = *p.object;
    p.npc = o.GetComponent<NPCController>();
    p.agent = o.GetComponent<StandInDrownedAgent>();
    p.drownedAgent = o.GetComponent<DrownedAgent>();
    p.animator = o.GetComponent<Animator>();
    p.eyes = o.GetComponentInChildren<EyelidsSwitcher>();
    // Searches from the head and passes true to include inactive objects; the sparkle is switched
    // off at this point and would otherwise not be found, leaving a null to dereference.
    p.sparkle = &p.eyes->gameObject().GetComponentInChildren<ParticleEffect>(true)->gameObject();
    p.speech = o.GetComponent<NPCSpeakingComponent>();
    p.particles = o.GetComponent<NPCParticleController>();
    p.lifebuoy = o.GetComponent<NPCLifebuoyComponent>();
    p.money = o.GetComponent<MoneyComponentNPC>();
    p.opened = p.eyes->_opened.Get();
    p.closed = p.eyes->_closed.Get();
    p.bubble = p.speech->dialogParent.Get();
    p.bubbleText = p.speech->dialogText.Get();
    p.splash = p.particles->particles[0].Get();
    p.ring = p.lifebuoy->lifebuoyVisible.Get();
    p.ringMaterial = p.lifebuoy->meshRenderer.Get();
    p.target = p.lifebuoy->lifebuoyCollider.Get();
    return p;
  }

  // A swimmer out at sea, drowning from its first frame on.
  PresentedNpc MakeDrowning(NPCController::DrowingSource source = NPCController::DrowingSource::Default,
                            bool realAgent = false) {
    // z = 45 is well past the end of the slope at 35, so the swimmer starts over the flat sea
    // floor.
    PresentedNpc p = MakePresented({30, kSeaFloor, 45}, realAgent);
    // No frame has run yet, so the ground or water check is made by hand before the drowning
    // starts.
    p.npc->CheckGroundWater();
    p.npc->StartDrowning(source);
    Step();
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(p.npc->NpcCurrentState(), NPCState::Drowning);
    return p;
  }

  // Adds up the cost of the coins recorded since the list was last cleared, so tests can check a
  // reward without knowing how many coins it is split into.
  int CoinTotal() const {
    int total = 0;
    for (auto* coin : coins) total += coin->cost;
    return total;
  }

  // The coins belong to the scene; this list only points at them, and tests clear it to start a
  // new count.
  std::vector<MoneyFlyingComponent*> coins;
  Subscriptions subs;
};

}  // namespace tw::testing
