#pragma once
#include <algorithm>
#include <vector>

#include "core/MoneyGlobalController.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "rescue/DrownedStackController.h"
#include "tests/e2e/BeachFixture.h"

namespace tw::testing {

// The shipped beach with the schedulers off, so only the swimmers a test picks get into trouble,
// and a finger on the stick that steers the lifeguard toward a point.
class RescueFixture : public BeachFixture {
 protected:
  void LoadQuietBeach() {
    LoadBeach();
    Step(2);
    lifeguard = scene().FindWithTag("Player");
    ASSERT_NE(lifeguard, nullptr);
    input = lifeguard->GetComponent<PlayerUserInputController>();
    NPCManager* manager = NPCManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->randomNPCCanDrown = false;
    manager->newRandomNPCCanDrown = false;
  }

  // Swimmers standing in the water, nearest to `near` first.
  std::vector<NPCController*> SwimmersNear(Vec3 near) {
    std::vector<NPCController*> all, out;
    scene().FindObjectsOfType(all);
    for (NPCController* npc : all)
      if (!npc->onGround && npc->Enabled() && npc->transform().Position().z > 16) out.push_back(npc);
    std::sort(out.begin(), out.end(), [&](NPCController* a, NPCController* b) {
      return Vec2::Distance(a->transform().Position().XZ(), near.XZ()) <
             Vec2::Distance(b->transform().Position().XZ(), near.XZ());
    });
    return out;
  }

  // Waits (with the stick let go) until some NPC is in the water far enough out.
  NPCController* WaitForSwimmer(double maxSeconds = 120) {
    for (double t = 0; t < maxSeconds; t += 0.5) {
      auto swimmers = SwimmersNear(lifeguard->transform().Position());
      if (!swimmers.empty()) return swimmers.front();
      StepSeconds(0.5);
    }
    return nullptr;
  }

  // One frame of a finger dragging from the stick's centre toward `target` on the ground.
  void SteerToward(Vec3 target) {
    const Vec2 origin{270, 300};
    if (!pressed_) {
      Input::Get().SetPointer(true, origin);
      pressed_ = true;
      Step();
      return;
    }
    const Vec2 dir = (target - lifeguard->transform().Position()).XZ().Normalized();
    Input::Get().SetPointer(true, origin + dir * (input->maxTouchDistance * 1.5f));
    Step();
  }
  void LetGo() {
    Input::Get().SetPointer(false, {270, 300});
    pressed_ = false;
    Step();
  }
  // Steers toward a moving target until `done` holds or the time runs out; true when done.
  template <class Target, class Done>
  bool SteerUntil(Target target, Done done, double maxSeconds) {
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      if (done()) return true;
      SteerToward(target());
    }
    return done();
  }
  template <class Done>
  bool WaitUntil(Done done, double maxSeconds) {
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Swims to the swimmer and takes it; true once it is on the stack.
  bool Take(NPCController* swimmer) {
    const int before = DrownedStackController::Count();
    return SteerUntil([&] { return swimmer->transform().Position(); },
                      [&] { return DrownedStackController::Count() > before; }, 40);
  }
  // Swims back to the beach straight south until the chain has been thrown.
  bool BringAshore() {
    const bool thrownAll = SteerUntil(
        [&] {
          Vec3 p = lifeguard->transform().Position();
          return Vec3(p.x, p.y, p.z - 10);
        },
        [&] { return DrownedStackController::Count() == 0; }, 60);
    LetGo();
    return thrownAll && WaitUntil([&] { return !Puller()->IsThrowingNow(); }, 5);
  }
  DrownedPuller* Puller() { return lifeguard->GetComponentInChildren<DrownedPuller>(); }

  GameObject* lifeguard = nullptr;
  PlayerUserInputController* input = nullptr;
  bool pressed_ = false;
};

}  // namespace tw::testing
