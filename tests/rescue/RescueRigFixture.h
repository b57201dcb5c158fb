#pragma once
#include <vector>

#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/storage/PlayerPrefs.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "rescue/DrownedStackController.h"
#include "rescue/RescuerAgent.h"
#include "tests/population/PresentationFixture.h"

namespace tw::testing {

// The small beach with a lifeguard that carries the rescue rig: it swims at the sea floor's
// height (below the throwing height) until a test lifts it ashore. Swimmers are the presented
// holiday-makers with the rescue's own drowned agent; without a flight they land where they are
// thrown from.
class RescueRigTest : public PresentationTest {
 protected:
  static constexpr float kSwimY = kSeaFloor;

  void SetUp() override {
    BuildBeach();
    MakeCoinService();
    scene().Assemble([&] {
      lifeguard = &scene().CreateObject("Lifeguard");
      lifeguard->transform().SetPosition({10, kSwimY, 45});
      auto& body = lifeguard->AddComponent<CapsuleCollider>();
      body.radius = 0.5f;
      input = &lifeguard->AddComponent<PlayerUserInputController>();
      GameObject& rig = scene().CreateObject("RescueRig", lifeguard);
      GameObject& carry = scene().CreateObject("DrawnIn", &rig);
      GameObject& place = scene().CreateObject("DrownedPlace", &rig);
      // Far enough behind that drawing a swimmer in takes a few steps.
      place.transform().SetLocalPosition({0, 2, -3});
      stack = &rig.AddComponent<DrownedStackController>();
      stack->_owner = lifeguard;
      puller = &rig.AddComponent<DrownedPuller>();
      rescuer = &rig.AddComponent<RescuerAgent>();
      rescuer->_parent = &carry;
      rescuer->_drownedPlace = &place;
      rescuer->_drownedPuller = puller;
    });
    subs += DrownedStackController::DrownedAgentPulled.Subscribe([this](DrownedAgent* a) { pulled.push_back(a); });
    subs += DrownedStackController::OnDrownedCountChanged.Subscribe([this](int) { ++countChanges; });
    subs += DrownedAgent::OnAnyNPCPickedUp.Subscribe([this] { ++pickedUp; });
  }

  void SetCapacity(int capacity) { PlayerPrefs::SetInt("CapacityUpgradeLevel", capacity); }

  // A swimmer out at sea at x, drowning (or drowned) from its next frame on.
  PresentedNpc MakeSwimmer(float x, bool drowned = false,
                           NPCController::DrowingSource source = NPCController::DrowingSource::Default) {
    PresentedNpc p = MakePresented({x, kSeaFloor, 45}, /*realAgent=*/true);
    p.npc->CheckGroundWater();
    p.npc->StartDrowning(source);
    if (drowned) p.npc->Drown();
    Step(2);
    return p;
  }

  // Puts the lifeguard on the swimmer for one physics step (its contact), then moves it away.
  void Touch(const PresentedNpc& p) {
    lifeguard->transform().SetPosition(p.object->transform().Position());
    StepPhysics();
  }
  void MoveAway(float x = 10) {
    lifeguard->transform().SetPosition({x, kSwimY, 40});
    StepPhysics();
  }
  // Lets the drawing in finish.
  void DrawIn() {
    for (int i = 0; i < 200 && rescuer->DrownedCount() > 0; ++i) StepPhysics();
  }
  void Ashore(Vec3 at = {10, kSand, 20}) { lifeguard->transform().SetPosition(at); }
  void ThrowAll() {
    for (int i = 0; i < 600 && (DrownedStackController::Count() > 0 || puller->IsThrowingNow()); ++i) Step();
  }

  GameObject* lifeguard = nullptr;
  PlayerUserInputController* input = nullptr;
  DrownedStackController* stack = nullptr;
  DrownedPuller* puller = nullptr;
  RescuerAgent* rescuer = nullptr;
  std::vector<DrownedAgent*> pulled;
  int countChanges = 0;
  int pickedUp = 0;
};

}  // namespace tw::testing
