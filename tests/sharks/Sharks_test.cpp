/*
 * Tests free sharks: their patrol, their attack on a swimmer, and the manager, timer and areas
 * that decide when and where attacks happen. The Make helpers each build and wire one piece, and a
 * test starts an attack either directly with ChaseTargetNPC or through the swimmer's
 * SharkAttackEvent, which goes by way of the manager. The attack then advances with stepped time,
 * from Chase to Eating, until StopDrowning on the swimmer frees both. Many checks follow a call
 * with no frame between, because those changes must happen inside the call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BuildingController.h"
#include "buildings/ZonesList.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/Animator.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/NPCController.h"
#include "rescue/DrownedPuller.h"
#include "sharks/NPCSharkController.h"
#include "sharks/SharkAreasManager.h"
#include "sharks/SharkAttackArea.h"
#include "sharks/SharkController.h"
#include "sharks/SharkManager.h"
#include "sharks/SharkTimerCondition.h"
#include "tests/population/PopulationFixture.h"

namespace tw {
namespace {

// Waits climb from the lower bound in steps of 30 and stay below the upper one: 0..31 gives 0 and
// 30, while 0..30 gives just 0. Equal or reversed bounds give an empty list.
TEST(SharkTimerWaits, FromTheirTwoBounds) {
  struct Case {
    int min, max;
    std::vector<float> waits;
  };
  const std::vector<Case> cases = {
      {120, 360, {120, 150, 180, 210, 240, 270, 300, 330}},  // 360 itself never
      {0, 30, {0}},
      {0, 31, {0, 30}},
      {100, 100, {}},
      {200, 100, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SharkTimerCondition::BuildTimers(c.min, c.max), c.waits) << c.min << ".." << c.max;
}

// The population's small beach with a shark patrolling out at sea and swimmers to attack.
class SharkTest : public testing::PopulationTest {
 protected:
  void SetUp() override {
    // Capture starts before the beach is built, so that lines logged during assembly can be
    // counted too.
    Log::Get().StartCapture();
    scene().Assemble([&] { BuildBeach(); });
  }

  // Builds a shark that patrols the given points in their order. An empty list is allowed and
  // makes a shark with nowhere to go, which the setup error test relies on.
  SharkController& MakeShark(Vec3 at, std::vector<Vec3> patrol) {
    SharkController* shark = nullptr;
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("Shark");
      o.transform().SetPosition(at);
      GameObject& jaws = scene().CreateObject("Jaws", &o);
      // The jaws sit 0.3 up and 2 along z in the shark's own space. A seized swimmer becomes their
      // child and so moves with the shark.
      jaws.transform().SetLocalPosition({0, 0.3f, 2});
      shark = &o.AddComponent<SharkController>();
      shark->animator = &o.AddComponent<Animator>();
      shark->eatNpcPos = &jaws;
      shark->startSpinRadius = 5;
      shark->endSpinRadius = 2;
      shark->angleRotation = 360;
      for (Vec3 p : patrol) {
        // The points are created at the top level, not under the shark; as its children they would
        // move along with it and could not be reached.
        GameObject& point = scene().CreateObject("Patrol");
        point.transform().SetPosition(p);
        shark->idleMovingPoints.push_back(&point);
      }
    });
    return *shark;
  }

  // Adds to a plain NPC the companion that an attack needs, and links the two by hand so that
  // NpcSharkController() finds it.
  NPCController& MakeSwimmer(Vec3 at) {
    NPCController& npc = MakeNpc(at, "swimmer");
    scene().Assemble([&] {
      GameObject& o = npc.gameObject();
      auto& companion = o.AddComponent<NPCSharkController>();
      companion.helperTrans = &scene().CreateObject("Helper", &o);
      companion.helpTextUI = &scene().CreateObject("Help", &o);
      npc.npcSharkController = &companion;
    });
    // Two frames let the new components start before a test attacks the swimmer.
    Step(2);
    return npc;
  }

  SharkManager& MakeManager() {
    SharkManager* manager = nullptr;
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("SharkManager");
      manager = &o.AddComponent<SharkManager>();
      GameObject& caption = scene().CreateObject("Caption");
      // The caption starts hidden, so seeing it active later shows that the close-up turned it on.
      caption.SetActive(false);
      manager->attackText = &caption;
      input = &scene().CreateObject("Input").AddComponent<PlayerUserInputController>();
    });
    return *manager;
  }

  PlayerUserInputController* input = nullptr;
};

// Follows one attack from the first chase to the rescue, with the shark starting 10 units from its
// prey.
TEST_F(SharkTest, TheAttackApproachesCirclesAndSeizesThenLetsGoWhenTheSwimmerIsSaved) {
  NPCController& swimmer = MakeSwimmer({30, kSeaFloor, 48});
  SharkController& shark = MakeShark({30, -1.39f, 58}, {{40, 0, 58}});
  NPCSharkController& companion = *swimmer.NpcSharkController();
  std::vector<std::string> events;
  // The three handlers write to one list, so the final comparison checks the order of the events
  // as well as their number.
  Subscription a = shark.OnSharkAttackStart.Subscribe([&](Vec3) { events.push_back("start"); });
  Subscription b = shark.OnSharkAttackEnd.Subscribe([&] { events.push_back("end"); });
  Subscription c = SharkController::OnNPCSavedFromShark.Subscribe([&] { events.push_back("saved"); });

  ASSERT_FALSE(companion.helpTextUI->ActiveSelf());
  shark.ChaseTargetNPC(&swimmer);
  // No frame has run since the call: the chase, the help sign and the drowning all begin inside
  // ChaseTargetNPC.
  EXPECT_EQ(shark.CurrentState(), SharkState::Chase);
  EXPECT_TRUE(companion.helpTextUI->ActiveSelf());
  EXPECT_TRUE(swimmer.isDrowning);
  EXPECT_EQ(swimmer.Source(), NPCController::DrowingSource::Shark);
  EXPECT_FLOAT_EQ(swimmer.TimeBeforeSharkEat(), 10);

  StepSeconds(6);  // circling: the shark swings round as the swimmer's child
  EXPECT_EQ(shark.transform().Parent(), &swimmer.transform());
  EXPECT_EQ(shark.CurrentState(), SharkState::Chase);
  // With the 6 seconds before, this makes 10.2, just past the 10 that TimeBeforeSharkEat gave at
  // the start.
  StepSeconds(4.2);
  EXPECT_EQ(shark.CurrentState(), SharkState::Eating);
  // The parenting has turned round. The shark has to leave the swimmer before the swimmer is hung
  // on its jaws, or each would be an ancestor of the other.
  EXPECT_EQ(shark.transform().Parent(), nullptr);
  EXPECT_EQ(swimmer.transform().Parent(), &shark.eatNpcPos->transform());
  EXPECT_TRUE(swimmer.isDrowned);
  EXPECT_EQ(shark.animator->TriggerCount("Attack"), 1);

  // Saving the swimmer is enough to end the attack: the shark hears of it and lets go before the
  // call returns.
  swimmer.StopDrowning();
  EXPECT_EQ(shark.CurrentState(), SharkState::IdleMoving);
  EXPECT_EQ(swimmer.transform().Parent(), nullptr);
  EXPECT_FALSE(swimmer.AttackedByShark());
  EXPECT_FALSE(companion.helpTextUI->ActiveSelf());
  EXPECT_EQ(shark.animator->TriggerCount("StopAttack"), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "saved"}));
}

TEST_F(SharkTest, ASwimmerSavedDuringTheApproachEndsTheAttackOnceWithoutASave) {
  NPCController& swimmer = MakeSwimmer({30, kSeaFloor, 48});
  NPCController& other = MakeSwimmer({20, kSeaFloor, 50});
  SharkController& shark = MakeShark({30, -1.39f, 58}, {{40, 0, 58}});
  int ends = 0, saves = 0;
  Subscription a = shark.OnSharkAttackEnd.Subscribe([&] { ++ends; });
  Subscription b = SharkController::OnNPCSavedFromShark.Subscribe([&] { ++saves; });
  shark.ChaseTargetNPC(&swimmer);
  // Two seconds in, the shark is still on its way and has not seized anyone.
  StepSeconds(2);
  other.StopDrowning();  // not the shark's business
  EXPECT_EQ(shark.CurrentState(), SharkState::Chase);
  // Kept to show that breaking off leaves the shark where it is. No frame runs before the
  // comparison, so the positions can be compared exactly.
  const Vec3 where = shark.transform().Position();
  swimmer.StopDrowning();
  EXPECT_EQ(shark.CurrentState(), SharkState::IdleMoving);
  EXPECT_EQ(shark.transform().Parent(), nullptr);
  EXPECT_EQ(shark.transform().Position(), where);
  // A second call must find the shark no longer listening for this swimmer, or the end would be
  // counted twice.
  swimmer.StopDrowning();
  EXPECT_EQ(ends, 1);
  // A save counts only once the shark has seized its prey; here the attack ended during the chase.
  EXPECT_EQ(saves, 0);
}

// With a single point the next target after arrival is the same point, so the index stays 0 and
// the shark must not drift off.
TEST_F(SharkTest, APatrolOfOnePointArrivesAndStays) {
  SharkController& shark = MakeShark({30, -1.39f, 58}, {{34, 0, 58}});
  StepSeconds(2);
  EXPECT_NEAR(shark.transform().Position().x, 34, 0.1f);
  // The point lies at height 0, but the shark keeps its own depth: patrol points steer it in x and
  // z only.
  EXPECT_FLOAT_EQ(shark.transform().Position().y, -1.39f);
  EXPECT_EQ(shark.CurrentMovingTargetID(), 0);
}

// Three pieces are each set up with something lacking: a shark without patrol points, an areas
// manager without areas and a timer without waits. Each has to log its error and stay idle.
TEST_F(SharkTest, SetupErrorsSayItOnceAndNeverAttack) {
  SharkController& lost = MakeShark({30, -1.39f, 58}, {});
  SharkManager& manager = MakeManager();
  NPCController& prey = MakeSwimmer({30, kSeaFloor, 48});
  SharkAreasManager* areas = nullptr;
  SharkTimerCondition* timer = nullptr;
  scene().Assemble([&] {
    areas = &scene().CreateObject("Areas").AddComponent<SharkAreasManager>();
    timer = &scene().CreateObject("Timer").AddComponent<SharkTimerCondition>();
    // Equal bounds leave no wait to choose, as in the 100..100 case of BuildTimers.
    timer->_minTime = timer->_maxTime = 60;
  });
  int started = 0;
  Subscription s = SharkManager::OnSharkAttackEventStarted.Subscribe([&] { ++started; });
  prey.SharkAttackEvent();
  // Seventy seconds is longer than the bound of 60, so a timer that wrongly took 60 as a wait
  // would be reached by now. It also gives a message repeated in every frame ample time to show up
  // in the counts.
  StepSeconds(70);
  SharkPreyAreas::Area area{};
  EXPECT_FALSE(areas->FirstOpenArea(area));
  EXPECT_FALSE(timer->IsReached());
  EXPECT_EQ(started, 0);
  EXPECT_EQ(lost.CurrentState(), SharkState::IdleMoving);
  EXPECT_FALSE(manager.CloseUpPlaying());
  EXPECT_EQ(Log::Get().Count("no patrol points"), 1);
  EXPECT_EQ(Log::Get().Count("the first zone has no shark areas"), 1);
  EXPECT_EQ(Log::Get().Count("no waits between 60 and 60"), 1);
}

// Two swimmers compete for one shark. The first gets the attack and the close-up; the second is
// refused while the shark is busy and gets its turn after the rescue.
TEST_F(SharkTest, OneEventPerPreyWithTheCloseUpOnlyTheFirstTime) {
  SharkController& shark = MakeShark({30, -1.39f, 58}, {{40, 0, 58}});
  SharkManager& manager = MakeManager();
  NPCController& first = MakeSwimmer({30, kSeaFloor, 48});
  NPCController& second = MakeSwimmer({20, kSeaFloor, 48});
  int started = 0, ended = 0;
  Subscription a = SharkManager::OnSharkAttackEventStarted.Subscribe([&] { ++started; });
  Subscription b = SharkManager::OnSharkAttackEventEnded.Subscribe([&] { ++ended; });

  first.SharkAttackEvent();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SharkManager::kTutorKey, 0), 1);  // written when the close-up starts
  // The event has started but the controls still work: the close-up takes them a little later,
  // within the next 0.6 seconds.
  EXPECT_TRUE(input->Enabled());
  StepSeconds(0.6);
  EXPECT_FALSE(input->Enabled());
  EXPECT_TRUE(manager.attackText->ActiveSelf());
  // A throw that ends during the close-up hands the controls back; the close-up keeps them.
  input->SetEnabled(true);
  DrownedPuller::ThrowingSequenceFinished.Raise();
  EXPECT_FALSE(input->Enabled());

  second.SharkAttackEvent();  // the only shark is busy
  EXPECT_EQ(started, 1);
  // The refused event must not turn the shark away from its first prey.
  EXPECT_EQ(shark.CurrentTarget()->NpcController(), &first);
  StepSeconds(5);
  EXPECT_TRUE(input->Enabled());
  EXPECT_FALSE(manager.attackText->ActiveSelf());
  // This comes to 11.6 seconds since the attack began, enough for the shark to have seized the
  // swimmer.
  StepSeconds(6);
  EXPECT_EQ(shark.CurrentState(), SharkState::Eating);
  EXPECT_EQ(ended, 0);  // its own Chase and Eating do not end the event

  // The rescue ends the event and frees the shark, so the second swimmer's event can now start.
  first.StopDrowning();
  EXPECT_EQ(ended, 1);
  second.SharkAttackEvent();
  EXPECT_EQ(started, 2);
  // The key stored by the first close-up is still 1, so this attack runs without one.
  EXPECT_FALSE(manager.CloseUpPlaying());
}

// The first round times the fresh timer, the second the timer as restarted by the end of an
// attack.
TEST_F(SharkTest, TheTimerIsReachedAfterOneOfItsWaitsAndStartsAgainWhenAnAttackEnds) {
  SharkTimerCondition* timer = nullptr;
  scene().Assemble([&] { timer = &scene().CreateObject("Timer").AddComponent<SharkTimerCondition>(); });
  for (int round = 0; round < 2; ++round) {
    int seconds = 0;
    // The limit of 400 keeps a timer that is never reached from hanging the test.
    while (!timer->IsReached() && seconds < 400) {
      StepSeconds(1);
      ++seconds;
    }
    EXPECT_GE(seconds, 120) << round;
    // The longest wait is 330, as 360 is left out; counting in whole seconds can add one more.
    EXPECT_LE(seconds, 331) << round;
    // Raised by hand, as no real attack runs here. The timer must drop back at once, without a
    // frame.
    SharkManager::OnSharkAttackEventEnded.Raise();
    EXPECT_FALSE(timer->IsReached());
  }
}

TEST_F(SharkTest, AreasOfTheSecondZoneJoinOnceItOpensAndABuiltTrapLeavesTheList) {
  SharkAttackArea* zone0[2];
  SharkAttackArea* zone1 = nullptr;
  SharkAreasManager* areas = nullptr;
  scene().Assemble([&] {
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    for (auto*& a : zone0) a = &scene().CreateObject("Area0").AddComponent<SharkAttackArea>();
    zone1 = &scene().CreateObject("Area1").AddComponent<SharkAttackArea>();
    areas = &scene().CreateObject("Areas").AddComponent<SharkAreasManager>();
    areas->mapManager = map;
    areas->sharkAttackAreas_0 = {zone0[0], zone0[1]};
    areas->sharkAttackAreas_1 = {zone1};
  });
  // After one frame the list holds the two areas of the first zone; the third waits for its zone
  // to open.
  Step();
  ASSERT_EQ(areas->sharkAttackAreas.size(), 2u);
  zone0[0]->MarkTrapBuilded();
  ASSERT_EQ(areas->sharkAttackAreas.size(), 1u);
  map->mapZonesList = {ZonesList(0, {}), ZonesList(1, {})};
  map->OpenNextClosedZone();
  ASSERT_EQ(map->LastOpenZone(), 1);
  Step(2);
  // One area was left after the trap was built, and the second zone's area is added behind it, at
  // index 1.
  ASSERT_EQ(areas->sharkAttackAreas.size(), 2u);
  EXPECT_EQ(areas->sharkAttackAreas[1], zone1);
  // With the second zone joined the manager has nothing left to watch for and switches itself off.
  EXPECT_FALSE(areas->Enabled());
  zone1->MarkTrapBuilded();  // still heard with the manager off
  EXPECT_EQ(areas->sharkAttackAreas.size(), 1u);
}

TEST_F(SharkTest, BuildingTheAreasSiteRetiresTheAreaOnce) {
  BuildingController* site = nullptr;
  SharkAttackArea* area = nullptr;
  SharkAreasManager* areas = nullptr;
  scene().Assemble([&] {
    site = &scene().CreateObject("TrapSite").AddComponent<BuildingController>();
    area = &scene().CreateObject("Area").AddComponent<SharkAttackArea>();
    area->building = site;
    areas = &scene().CreateObject("Areas").AddComponent<SharkAreasManager>();
    areas->sharkAttackAreas_0 = {area};
  });
  Step();
  ASSERT_EQ(areas->sharkAttackAreas.size(), 1u);
  int raised = 0;
  Subscription s = area->OnSharkTrapBuildingBuildedInThisArea.Subscribe([&] { ++raised; });
  site->OnBuildingBuilded.Raise();
  // The site reports twice, but the area passes on only the first report, so listeners are not
  // told again about a trap already built.
  site->OnBuildingBuilded.Raise();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(area->isTrapBuilded);
  EXPECT_TRUE(areas->sharkAttackAreas.empty());
}

}  // namespace
}  // namespace tw
