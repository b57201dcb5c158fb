/*
 * Follows swimmers through a rescue: contact picks one up, it is drawn in, joins the chain behind
 * the lifeguard, is thrown ashore, and if drowned waits for the clinic or is reanimated. A swimmer
 * counts in the rescuer's DrownedCount while on its way and in the stack's static Count once
 * carried, and both use up capacity. Contact and drawing in advance by physics steps, so tests
 * touch, let the drawing finish, and only then move ashore. Landing spots and rewards are also
 * checked by direct calls, without the full trip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "clinic/MedicineService.h"
#include "platform/core/GameObject.h"
#include "rescue/SavedNPCStatistics.h"
#include "telemetry/Statistics.h"
#include "tests/rescue/RescueRigFixture.h"

namespace tw {
namespace {

using Source = NPCController::DrowingSource;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class RescueRig : public testing::RescueRigTest {};

TEST_F(RescueRig, AFullLifeguardRefusesASwimmerWhileAnotherIsStillDrawnInAndDoesNotRetryOnContact) {
  SetCapacity(2);
  auto a = MakeSwimmer(20), b = MakeSwimmer(30), c = MakeSwimmer(40);
  Touch(a);
  DrawIn();
  ASSERT_EQ(DrownedStackController::Count(), 1);
  // Not followed by DrawIn, so one swimmer is carried and one is on its way: 1 + 1 fills the
  // capacity of 2.
  Touch(b);
  ASSERT_EQ(rescuer->DrownedCount(), 1) << "b is still on its way in";
  Touch(c);
  EXPECT_EQ(rescuer->DrownedCount(), 1);
  EXPECT_EQ(pickedUp, 2);
  EXPECT_TRUE(c.drownedAgent->ReadyForStack()) << "c can still be taken later";
  EXPECT_EQ(c.npc->NpcCurrentState(), NPCState::Drowning);

  // Room again while the lifeguard stays in c's volume: nothing until it touches c anew.
  SetCapacity(3);
  // Capacity is now 3 with two places taken, yet the standing contact brings no new attempt. Only
  // a contact that begins anew does, hence the move away before the next touch.
  StepPhysics(5);
  EXPECT_EQ(pickedUp, 2);
  MoveAway();
  Touch(c);
  EXPECT_EQ(pickedUp, 3);
}

// A shark's victim takes its place on the chain when the lifeguard sets off to punch it free: a
// swimmer touched on the way finds the lifeguard full.
TEST_F(RescueRig, ASharksVictimBeingFreedTakesItsPlaceBeforeItIsDrawnIn) {
  // With a single place, the victim alone must fill the lifeguard from the moment it is touched.
  SetCapacity(1);
  auto victim = MakeSwimmer(20, /*drowned=*/true, Source::Shark);
  auto other = MakeSwimmer(40);
  Touch(victim);
  EXPECT_EQ(rescuer->DrownedCount(), 1) << "on the way to the shark";
  EXPECT_FALSE(rescuer->EnoughCurrentCapacity());
  Touch(other);
  EXPECT_EQ(pickedUp, 1) << "the lifeguard is full";
  EXPECT_TRUE(other.drownedAgent->ReadyForStack());
  // Gives the lifeguard time to reach the shark and free the victim; only then can the drawing in
  // finish.
  StepSeconds(1);
  DrawIn();
  EXPECT_EQ(DrownedStackController::Count(), 1);
  EXPECT_EQ(stack->Current(), victim.drownedAgent);
  EXPECT_EQ(rescuer->DrownedCount(), 0);
}

TEST_F(RescueRig, TheChainTrailsLastTakenFirstAndIsThrownInThatOrder) {
  SetCapacity(3);
  auto a = MakeSwimmer(20), b = MakeSwimmer(30), c = MakeSwimmer(40);
  // Each swimmer is drawn in before the next is touched, so the chain's order is the order of the
  // touches.
  for (auto* p : {&a, &b, &c}) {
    Touch(*p);
    DrawIn();
  }
  ASSERT_EQ(DrownedStackController::Count(), 3);
  EXPECT_EQ(stack->Current(), c.drownedAgent);
  // Swim on so the chain lays itself out behind.
  for (int i = 0; i < 100; ++i) {
    // A hundred steps of 0.2 cover 20 units, five times the chain's full length of 4, so the line
    // is drawn out straight along x.
    lifeguard->transform().Translate({0.2f, 0, 0});
    StepPhysics();
  }
  StepPhysics(30);  // and let it settle
  const Vec3 guard = lifeguard->transform().Position();
  // Measured on the ground plane, so height differences do not count. The expected distances are 1
  // + 1.5 * i, with i counted from the last taken: 1, 2.5 and 4.
  auto dist = [&](const testing::PresentedNpc& p) {
    return Vec2::Distance(p.object->transform().Position().XZ(), guard.XZ());
  };
  EXPECT_NEAR(dist(c), 1.0f, 0.05f) << "the last taken trails right behind";
  EXPECT_NEAR(dist(b), 2.5f, 0.05f);
  EXPECT_NEAR(dist(a), 4.0f, 0.05f) << "the first taken at the end";
  EXPECT_LT(a.object->transform().Position().x, b.object->transform().Position().x) << "all behind, in a line";

  // Cleared so that only the changes made by the throw are counted.
  countChanges = 0;
  Ashore();
  StepPhysics();
  ASSERT_TRUE(puller->IsThrowingNow());
  EXPECT_FALSE(input->Enabled()) << "the throw takes the controls";
  ThrowAll();
  // Stops the test here if a throw is missing, since the lines below index the list.
  ASSERT_EQ(pulled.size(), 3u);
  EXPECT_EQ(pulled[0], c.drownedAgent);
  EXPECT_EQ(pulled[1], b.drownedAgent);
  EXPECT_EQ(pulled[2], a.drownedAgent);
  EXPECT_EQ(countChanges, 3) << "one count change per pop";
  EXPECT_TRUE(input->Enabled());
}

// The comparison is strict: three steps at exactly -0.1 start nothing, while a single step at
// -0.09 does. A swimmer has to be carried first, or there would be nothing to throw.
TEST_F(RescueRig, AThrowStartsOnlyAboveTheThrowingHeight) {
  SetCapacity(3);
  auto a = MakeSwimmer(20);
  Touch(a);
  DrawIn();
  lifeguard->transform().SetPosition({10, -0.1f, 40});
  StepPhysics(3);
  EXPECT_FALSE(puller->IsThrowingNow()) << "-0.1 is not above -0.1";
  lifeguard->transform().SetPosition({10, -0.09f, 40});
  StepPhysics();
  EXPECT_TRUE(puller->IsThrowingNow());
}

TEST_F(RescueRig, LandingSpotsComeFromTwoRingsAheadThenBehindOnlyForLongThrows) {
  auto drowned = MakeSwimmer(20, /*drowned=*/true);
  // The thrower faces +z (yaw 0): six spots 5 ahead and twelve 7.5 ahead across +-40 degrees.
  puller->BuildOffsets(0);
  // 6 + 12 = 18, with the near ring stored first. Spots run from one edge of the arc to the other,
  // so the first has x = -5 * sin(40 degrees), about -3.21.
  ASSERT_EQ(puller->Offsets().size(), 18u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(puller->Offsets()[i].Magnitude(), 5.0f, 1e-4f);
  EXPECT_NEAR(puller->Offsets()[0].x, -5 * std::sin(40 * Mathf::Deg2Rad), 1e-3f);
  EXPECT_NEAR(puller->Offsets()[17].Magnitude(), 7.5f, 1e-4f);

  // Without a flight every try is valid: a drowned swimmer uses up one front spot each.
  for (int i = 0; i < 18; ++i) puller->ChooseOffset(*drowned.drownedAgent, 0, 10);
  EXPECT_TRUE(puller->Offsets().empty());
  // The front spots are used up, so the number carried decides: 10 still gets the single spot
  // close behind, 11 gets a new ring.
  const Vec3 behind = puller->ChooseOffset(*drowned.drownedAgent, 0, 10);
  EXPECT_NEAR(behind.z, -1.5f, 1e-4f) << "ten carried or fewer: 1.5 behind the thrower";
  const Vec3 back = puller->ChooseOffset(*drowned.drownedAgent, 0, 11);
  EXPECT_NEAR(back.Magnitude(), 10.0f, 1e-4f) << "more than ten: the ring behind";
  EXPECT_LT(back.z, -8.0f);
  // At one spot per choice, 14 left means the ring behind began with 15.
  EXPECT_EQ(puller->Offsets().size(), 14u);
}

TEST_F(RescueRig, TheClinicsQueueLetsGoOfTheSwimmerWhoseTreatmentStarted) {
  SetCapacity(3);
  MedicineService* clinic = nullptr;
  scene().Assemble([&] { clinic = &scene().CreateObject("Clinic").AddComponent<MedicineService>(); });
  // Both are drowned, so they stay on the beach after landing and join the clinic's queue.
  auto first = MakeSwimmer(20, true), second = MakeSwimmer(30, true);
  Touch(first);
  DrawIn();
  Touch(second);
  DrawIn();
  Ashore();
  ThrowAll();
  ASSERT_EQ(clinic->QueueLength(), 2);
  // Thrown top first: the second one taken is the head of the queue.
  ASSERT_EQ(clinic->Queued(0), second.drownedAgent);
  ASSERT_TRUE(first.drownedAgent->OnBeach());

  // The lifeguard walks over to the one further back in the queue and reanimates it.
  rescuer->Reanimate(first.drownedAgent);
  // The reanimated swimmer stood second, so the queue must remove that very swimmer, not its head:
  // the length drops from 2 to 1 and the awaiter stays the same.
  ASSERT_TRUE(rescuer->IsReanimatedProcess());
  EXPECT_EQ(clinic->QueueLength(), 1);
  EXPECT_EQ(clinic->Queued(0), second.drownedAgent) << "the other one still waits for a medic";
  EXPECT_EQ(clinic->CurrentAwaiter(), second.drownedAgent);
}

TEST_F(RescueRig, ATouchReanimationAskedForDuringAThrowStartsWhenTheThrowEnds) {
  SetCapacity(3);
  auto lying = MakeSwimmer(20, true);
  Touch(lying);
  DrawIn();
  Ashore();
  ThrowAll();
  ASSERT_TRUE(lying.drownedAgent->OnBeach());

  // A second rescue is needed only to have a throw under way while the first swimmer lies on the
  // beach.
  auto carried = MakeSwimmer(30);
  MoveAway(30);
  Touch(carried);
  DrawIn();
  Ashore({20, kSand, 20});
  StepPhysics();
  ASSERT_TRUE(puller->IsThrowingNow());
  // Asked for once and not repeated, so the rescuer has to remember the request until the throw is
  // over.
  rescuer->Reanimate(lying.drownedAgent);
  EXPECT_FALSE(rescuer->IsReanimatedProcess()) << "it waits for the throw";
  ThrowAll();
  // One more frame after the throw lets the waiting request start.
  Step();
  EXPECT_TRUE(rescuer->IsReanimatedProcess());
  EXPECT_FALSE(lying.drownedAgent->OnBeach());
  int savedDrowned = 0;
  // Adding the bool counts only saves reported as drowned; a false adds nothing. The subscription
  // is made before time runs on, so the event is not missed.
  auto sub = lying.drownedAgent->SavedOnBeach.Subscribe([&](bool d) { savedDrowned += d; });
  StepSeconds(4);
  EXPECT_EQ(savedDrowned, 1);
  EXPECT_TRUE(input->Enabled());
}

TEST_F(RescueRig, EachWayOfBeingSavedPaysAndCountsUnderItsOwnName) {
  Statistics* statistics = nullptr;
  scene().Assemble([&] { statistics = &scene().CreateObject("Statistics").AddComponent<Statistics>(); });
  struct Case {
    bool drowned;
    Source source;
    int reward;
    const char* metric;
  };
  // The two drowned cases pay the same 10 whatever the source, so only the metric's name tells
  // them apart. For the living the source also changes the pay, 20 against 50.
  const Case cases[] = {
      {false, Source::Default, 20, "saved_drowning"},
      {false, Source::Shark, 50, "saved_from_shark"},
      {true, Source::Default, 10, "saved_drowned"},
      {true, Source::Shark, 10, "saved_shark_victim"},
  };
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    // Swimmers go in at x = 14, 18, 22 and 26, so none starts on top of an earlier one.
    auto p = MakeSwimmer(x += 4, c.drowned, c.source);
    p.object->AddComponent<SavedNPCStatistics>();
    // Coins are cleared for each case, but the metrics are not; each still reads 1 because every
    // case has its own name.
    coins.clear();
    // Taken, carried and landed (a shark's victim freed already): the agent's own steps.
    p.drownedAgent->SupportInWater();
    p.drownedAgent->LandingOnBeach();
    // A living swimmer is already paid for and counted on landing. A drowned one first has to go
    // through reanimation and wake up, in this order.
    if (c.drowned) {
      EXPECT_TRUE(p.drownedAgent->OnBeach());
      p.drownedAgent->StartReanimation();
      p.drownedAgent->Reanimation();
      p.drownedAgent->WakeUp();
    }
    EXPECT_EQ(CoinTotal(), c.reward);
    EXPECT_EQ(statistics->GetIntMetric(c.metric, 0), 1);
  }
}

}  // namespace
}  // namespace tw
