/*
 * Tests a shark trap from filling out of view to giving up its shark, and a free shark's attack
 * effects. The fixture wires a camera, a trap with its door and a caught shark, then each trap
 * test steers them by position: the camera decides whether the trap may fill, the lifeguard
 * whether the shark rages or is taken. Results appear only once frames or physics steps have run,
 * so each move is followed by a step before it is checked.
 */
#include <gtest/gtest.h>

#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/Camera.h"
#include "rescue/SharkStackPulledAgent.h"
#include "sharks/SharkController.h"
#include "sharks/SharkInTrapController.h"
#include "sharks/SharkParticleController.h"
#include "sharks/SharkTrapController.h"
#include "tests/rescue/RescueRigFixture.h"

namespace tw {
namespace {

// The rescue rig's beach with a built trap out at sea, a caught shark waiting in it, and a
// camera the test points at the trap or away from it.
class SharkTrapTest : public testing::RescueRigTest {
 protected:
  static constexpr Vec3 kTrapAt{30, kSeaFloor, 50};

  // The base SetUp runs first so that the rig's lifeguard is ready to be wired as playerTransform.
  void SetUp() override {
    RescueRigTest::SetUp();
    Screen::Get().SetSize(540, 960);
    scene().Assemble([&] {
      GameObject& cam = scene().CreateObject("Main Camera");
      cam.SetTag("MainCamera");
      cam.transform().SetPosition({kTrapAt.x, 30, kTrapAt.z});
      // On the 540 by 960 screen a half height of 10 gives a view 20 units tall and 11.25 wide,
      // centred on the trap.
      cam.AddComponent<Camera>().orthographicSize = 10;
      camera = &cam;

      GameObject& o = scene().CreateObject("SharkTrap");
      o.transform().SetPosition(kTrapAt);
      auto& box = o.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {3, 4, 3};
      door = &scene().CreateObject("Door", &o);
      GameObject& caught = scene().CreateObject("CaughtShark", &o);
      scene().CreateObject("Model", &caught);
      shark = &caught.AddComponent<SharkStackPulledAgent>();
      inTrap = &caught.AddComponent<SharkInTrapController>();
      inTrap->animator = &caught.AddComponent<Animator>();
      splash = &scene().CreateObject("Splash", &caught);
      // Hidden at the start, so a visible splash later can only mean that the shark's rage
      // switched it on.
      splash->SetActive(false);
      inTrap->waterEffects_1 = splash;
      inTrap->playerTransform = lifeguard;
      trap = &o.AddComponent<SharkTrapController>();
      trap->trapDoor = door;
      trap->sharkInTrap = &caught;
    });
    MoveAway(0);
  }

  // This is 230 units from the trap in x and 250 in z, far beyond the edges of the view.
  void LookAway() { camera->transform().SetPosition({-200, 30, -200}); }
  // The physics step lets the trap's trigger box meet the lifeguard before the caller's next
  // check.
  void WalkIn() {
    lifeguard->transform().SetPosition(kTrapAt);
    StepPhysics();
  }

  GameObject* camera = nullptr;
  GameObject* door = nullptr;
  GameObject* splash = nullptr;
  SharkStackPulledAgent* shark = nullptr;
  SharkInTrapController* inTrap = nullptr;
  SharkTrapController* trap = nullptr;
};

TEST_F(SharkTrapTest, ATrapInViewNeverFillsAndFillsWithinASecondOutOfView) {
  // Five seconds is far more than the trap needs out of view, so it is being seen that keeps it
  // empty.
  StepSeconds(5);
  EXPECT_TRUE(trap->isEmpty);
  EXPECT_FALSE(shark->gameObject().ActiveSelf());
  LookAway();
  StepSeconds(1.1);
  EXPECT_FALSE(trap->isEmpty);
  EXPECT_TRUE(shark->gameObject().ActiveSelf());
  EXPECT_EQ(door->transform().LocalRotation(), Quat::Euler(0, 0, 0));
}

TEST_F(SharkTrapTest, ATrapHiddenAndShownAgainGoesOnCatching) {
  // The trap is off for longer than one catch takes; catching has to resume when it is switched on
  // again.
  trap->gameObject().SetActive(false);
  StepSeconds(2);
  trap->gameObject().SetActive(true);
  LookAway();
  StepSeconds(1.1);
  EXPECT_FALSE(trap->isEmpty);
}

TEST_F(SharkTrapTest, AFullStackIsRefusedThenTheSharkIsTakenCarriedThrownPaysAndReturnsToItsTrap) {
  LookAway();
  StepSeconds(1.1);
  ASSERT_FALSE(trap->isEmpty);
  // Five units aside is close enough to enrage the shark but outside the trigger box, which
  // reaches 1.5 units from its centre, so nothing is taken yet.
  lifeguard->transform().SetPosition(kTrapAt + Vec3{5, 0, 0});
  Step();
  EXPECT_TRUE(inTrap->isRampaging);
  EXPECT_TRUE(splash->ActiveSelf());

  SetCapacity(-100);  // no room at all
  // Without this check the refusal below could pass for some reason other than a full stack.
  ASSERT_FALSE(rescuer->EnoughCurrentCapacity());
  WalkIn();
  EXPECT_FALSE(trap->isEmpty);
  EXPECT_EQ(rescuer->DrownedCount(), 0);

  // Walking off calms the shark and makes the next WalkIn a fresh entry, now with room for three.
  MoveAway(0);
  Step();
  EXPECT_FALSE(inTrap->isRampaging);
  SetCapacity(3);
  WalkIn();
  EXPECT_TRUE(trap->isEmpty);
  EXPECT_EQ(rescuer->DrownedCount(), 1);
  EXPECT_EQ(door->transform().LocalRotation(), Quat::Euler(trap->openRotation, 0, 0));
  // Away on the lifeguard it is not the trap's child: the trap stays empty, though out of view.
  StepSeconds(2);
  EXPECT_TRUE(trap->isEmpty);

  // Carried ashore and thrown, it pays and goes back into its trap, which catches it again.
  int coins = 0;
  Subscription paid = MoneySceneSystem::OnMoneySpawn.Subscribe([&](MoneyFlyingComponent*) { ++coins; });
  DrawIn();
  EXPECT_EQ(DrownedStackController::Count(), 1);
  Ashore();
  ThrowAll();
  // Half a second brings the shark home but is too short for a new catch; the 1.2 seconds after it
  // are enough.
  StepSeconds(0.5);
  EXPECT_GE(coins, 1);
  EXPECT_EQ(shark->transform().Parent(), &trap->transform());
  EXPECT_TRUE(trap->isEmpty);
  StepSeconds(1.2);
  EXPECT_FALSE(trap->isEmpty);
}

TEST_F(SharkTrapTest, AFreeSharksAttackEffectsShowOnlyWhileItHoldsASwimmer) {
  SharkController* free = nullptr;
  GameObject* effect = nullptr;
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("Shark");
    free = &o.AddComponent<SharkController>();
    effect = &scene().CreateObject("Blood", &o);
    o.AddComponent<SharkParticleController>().particles = {effect};
  });
  // Nothing in the test hides the effect, so the particle controller must have done it itself.
  EXPECT_FALSE(effect->ActiveSelf());
  // The states are raised by hand, without a real attack. IdleMoving comes last to show that the
  // effect goes off again after Eating.
  for (auto [state, shown] : {std::pair{SharkState::Chase, false}, std::pair{SharkState::Eating, true},
                              std::pair{SharkState::IdleMoving, false}}) {
    free->OnSharkStateChanged.Raise(state);
    EXPECT_EQ(effect->ActiveSelf(), shown) << static_cast<int>(state);
  }
}

}  // namespace
}  // namespace tw
