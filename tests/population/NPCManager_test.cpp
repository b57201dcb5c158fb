/*
 * Checks how the manager fills the beach with swimmers, decides when one gets into trouble and
 * stores how many to create at the next start. A typical test builds a beach, adds a manager with
 * its settings, then steps frames or calls a spawn method and reads the lists, timers, log and
 * stored count. Swimmer states reach the manager's lists through a static event, which some tests
 * raise themselves. Settings must be in place before the first step, because that step creates the
 * stored population. The stored count outlives a restart within a test, and the session test
 * depends on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshWorld.h"
#include "platform/presentation/Camera.h"
#include "population/NPCManager.h"
#include "population/SharkAttackSignals.h"
#include "population/SharkPreyAreas.h"
#include "tests/population/PopulationFixture.h"
#include "tests/support/game/FlagCondition.h"

namespace tw {
namespace {

// The default intervals of 1000 seconds keep both schedulers from acting during a test, so
// swimmers appear when the test asks for them. A test about a scheduler passes a short interval
// and switches on that scheduler's flag.
class NPCManagerTest : public testing::PopulationTest {
 protected:
  // The population cap is far away unless a test is about it.
  NPCManager& MakeManager(std::vector<std::string> templates, float drowningInterval = 1000, float spawnInterval = 1000,
                          int maxPopulation = 1000) {
    auto collection = std::make_shared<NPCCollection_Data>();
    for (auto& name : templates) collection->npcPrefabs.push_back(NpcTemplate(name));
    // The component is added before its data is assigned. That works because the population is
    // made at the first step, so nothing may step the engine between here and the return.
    auto& manager = scene().CreateObject("npcs").AddComponent<NPCManager>();
    manager.npcCollectionData = collection;
    auto settings = std::make_shared<NPCDrowningSettingsData>(drowningInterval, spawnInterval);
    settings->SetMaxPrespawnedNPCAmount(maxPopulation);
    manager.nPCDrowningSettingsData = settings;
    return manager;
  }
  NPCController& DrowningSwimmer(float x) {
    NPCController& npc = MakeNpc({x, kSeaFloor, 45});
    // The swimmer has to find out that it stands in water before it is told to drown, because one
    // that is on the ground refuses with a warning.
    npc.CheckGroundWater();
    npc.StartDrowning(NPCController::DrowingSource::Default);
    return npc;
  }
  // Counts the controllers in the scene rather than the manager's own lists, so an NPC left behind
  // by a failed spawn would show up here.
  static int CountNpcs(Scene& scene) {
    std::vector<NPCController*> all;
    scene.FindObjectsOfType(all);
    return static_cast<int>(all.size());
  }
};

TEST_F(NPCManagerTest, SchedulersPauseOnceMoreSwimmersThanTheCapacityAreInTrouble) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"});
  manager.randomNPCCanDrown = true;
  manager.newRandomNPCCanDrown = true;
  NPCController& first = DrowningSwimmer(20);
  DrowningSwimmer(25);
  DrowningSwimmer(30);
  // Drowned swimmers count towards the limit as well: three drowning and one drowned make the four
  // in trouble that pause both timers.
  DrowningSwimmer(35).Drown();
  Step();
  ASSERT_EQ(manager.drowningNPCList.size(), 3u);
  ASSERT_EQ(manager.drownedNPCList.size(), 1u);

  // The timers are compared with their value at this moment rather than with zero, since they may
  // have run before the swimmers were listed.
  const float t1 = manager.elapsedTimeSinceLastDrowning, t2 = manager.elapsedTimeSinceLastSpawnedDrowning;
  Step(30);
  EXPECT_EQ(manager.elapsedTimeSinceLastDrowning, t1) << "capacity 3: four in trouble is the limit";
  EXPECT_EQ(manager.elapsedTimeSinceLastSpawnedDrowning, t2);

  // Two drowning and one drowned remain. That is one below the limit of four, so both timers run
  // again, and 30 frames add half a second.
  first.StopDrowning();
  Step();
  ASSERT_EQ(manager.ActiveCount(), 3);
  Step(30);
  EXPECT_NEAR(manager.elapsedTimeSinceLastDrowning - t1, 30 / 60.0f, 0.02f) << "three in trouble: it runs";
  EXPECT_NEAR(manager.elapsedTimeSinceLastSpawnedDrowning - t2, 30 / 60.0f, 0.02f);
}

TEST_F(NPCManagerTest, WithNoIdleSwimmerTheNextOneIdleInTheWaterDrownsAtOnce) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"}, /*drowningInterval=*/0.2f);
  manager.randomNPCCanDrown = true;
  // It starts on the sand and has to walk into the water by itself, so for a while the manager has
  // nobody it could tell to drown.
  NPCController& npc = MakeNpc({30, kSand, 12});
  int publishedIdleInWater = -1;
  int frame = 0;
  // Only the first time this NPC goes idle off the ground is recorded. The wait below ends on that
  // frame, before the manager has had another frame to react.
  auto sub = NPCController::OnAnyNPCStateChanged.Subscribe([&](NPCController* n, NPCState s) {
    if (n == &npc && s == NPCState::Idle && !n->onGround && publishedIdleInWater < 0) publishedIdleInWater = frame;
  });
  ASSERT_TRUE(StepUntil(
      [&] {
        ++frame;
        return publishedIdleInWater >= 0;
      },
      20.0));
  EXPECT_FALSE(npc.isDrowning);
  // The timer is not set back while there is no candidate. It stands at more than five times the
  // 0.2 second interval, which is why the first candidate is taken without a further wait.
  EXPECT_GT(manager.elapsedTimeSinceLastDrowning, 1.0f) << "the interval passed long ago with nobody to drown";
  Step();
  EXPECT_TRUE(npc.isDrowning) << "drowns at the manager's next frame";
  EXPECT_EQ(manager.elapsedTimeSinceLastDrowning, 0.0f);
  // One more frame lets the new drowning state reach the lists, moving the swimmer from the idle
  // list to the drowning one.
  Step();
  EXPECT_EQ(manager.drowningNPCList.size(), 1u);
  EXPECT_TRUE(manager.idleInWaterNPC.empty());
}

TEST_F(NPCManagerTest, TwoSuccessiveNPCsNeverShareATemplate) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B", "C"});
  Step();
  std::vector<NPCController*> announced;
  auto sub = manager.OnNewNPCSpawned.Subscribe([&](NPCController* n) { announced.push_back(n); });
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    // Called directly, this passes by the schedulers and the limit on swimmers in trouble, so
    // forty can be made in a row.
    NPCController* npc = manager.SpawnNewDrowningNPCInMapArea(*waterArea);
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->isDrowning);
    names.push_back(npc->gameObject().Name());
  }
  for (size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]) << "spawn " << i;
  // Avoiding the previous template alone could be met by switching between two of them; this makes
  // sure the third is used as well.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
  EXPECT_EQ(announced.size(), 40u);
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), 80) << "a tutorial swimmer counts twice";
  // Priorities are handed out in order of creation starting at 0, so the fortieth swimmer has 39.
  EXPECT_EQ(announced.back()->Agent()->AvoidancePriority(), 39);
}

TEST_F(NPCManagerTest, ASingleTemplateMakesEveryNPC) {
  BuildBeach();
  // With one template the rule against repeating the previous one cannot be kept, and the pick has
  // to accept the repeat instead of looking for another.
  NPCManager& manager = MakeManager({"Only"});
  Step();
  for (int i = 0; i < 5; ++i) {
    NPCController* npc = manager.SpawnNewDrowningNPCInMapArea(*waterArea);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->gameObject().Name(), "Only");
  }
  EXPECT_EQ(log().Count("again"), 0);
}

TEST_F(NPCManagerTest, ASpawnPointOffTheMeshIsRefused) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"});
  MapArea& far = AddArea(Location::Water, {200, kSeaFloor, 200}, {1, 1, 1});
  Step();
  EXPECT_EQ(manager.SpawnNewDrowningNPCInMapArea(far), nullptr);
  // The warning gives the point aimed at, one unit below the area's centre: kSeaFloor is -1.5, so
  // the height reads -2.50.
  EXPECT_TRUE(log().Contains("Can`t spawn new NPC at given position: (200.00, -2.50, 200.00)", LogLevel::Warning));
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), 0);
  EXPECT_EQ(CountNpcs(scene()), 0);
}

TEST_F(NPCManagerTest, TheStoredPopulationIsCreatedAtStartAndNotCounted) {
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 3);
  BuildBeach();
  NPCController& placed = MakeNpc({30, kSand, 10}, "placed");
  NPCManager& manager = MakeManager({"A", "B"});
  EXPECT_EQ(manager.PrespawnedNPCAmount(), 3);
  Step();
  EXPECT_EQ(CountNpcs(scene()), 4);
  // The three made from the store are in the scene but not in this list, which holds just the NPC
  // placed by the test.
  ASSERT_EQ(manager.activeNPCControllers.size(), 1u);
  EXPECT_EQ(manager.activeNPCControllers[0], &placed);
  // The stored NPCs take priorities 0, 1 and 2 before the placed one is numbered.
  EXPECT_EQ(placed.Agent()->AvoidancePriority(), 3) << "after the three made at start";
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), 3);
  EXPECT_EQ(NPCManager::Instance(), &manager);
}

// A stored count at the int limit is capped before the crowd is sized by it (it would overflow
// the sum with the agents already there), and the beach plays on with the maximum.
TEST_F(NPCManagerTest, AStoredPopulationAtTheIntLimitIsCappedBeforeAnythingIsSizedByIt) {
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 2147483647);
  BuildBeach();
  MakeNpc({30, kSand, 10}, "placed");
  NPCManager& manager = MakeManager({"A", "B"}, 1000, 1000, /*maxPopulation=*/6);
  Step();
  EXPECT_TRUE(log().Contains("stored population 2147483647 is above the beach's maximum 6", LogLevel::Info));
  EXPECT_EQ(manager.PrespawnedNPCAmount(), 6);
  // Six from the capped store and the one placed by the test; the crowd must have room for both
  // kinds.
  EXPECT_EQ(CountNpcs(scene()), 7);
  EXPECT_GE(scene().System<NavMeshWorld>().CrowdCapacity(), 7);
  // Half a second of play shows that the beach keeps running with the crowd sized this way.
  Step(30);
}

TEST_F(NPCManagerTest, NewDrowningSwimmersAppearOnlyOffScreen) {
  PlayerPrefs::SetInt("CapacityUpgradeLevel", 50);  // room for everyone made here
  BuildBeach();
  MapArea& outOfView = AddArea(Location::Water, {52, kSeaFloor, 52}, {2, 1, 2});
  auto& cameraObject = scene().CreateObject("camera");
  cameraObject.transform().SetPosition({30, 40, 48});
  // This view is 10 world units high around (30, 48), so the added area at (52, 52) stays outside
  // it while the beach's own water area does not.
  cameraObject.AddComponent<Camera>().orthographicSize = 5;
  NPCManager& manager = MakeManager({"A", "B"}, 1000, /*spawnInterval=*/0.1f);
  manager.newRandomNPCCanDrown = true;
  std::vector<NPCController*> made;
  auto sub = manager.OnNewNPCSpawned.Subscribe([&](NPCController* n) { made.push_back(n); });
  StepSeconds(0.5);
  ASSERT_GE(made.size(), 3u);
  for (NPCController* npc : made) {
    EXPECT_GT(npc->transform().Position().x, 45.0f) << "never in the area the camera sees";
    EXPECT_TRUE(npc->isDrowning);
  }
  (void)outOfView;

  // With every open water area in view, nothing is made and the manager says why.
  cameraObject.GetComponent<Camera>()->orthographicSize = 50;
  made.clear();
  StepSeconds(0.5);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(log().Contains("no area off screen", LogLevel::Warning));
}

TEST_F(NPCManagerTest, PublishedStatesKeepTheSwimmerLists) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A"});
  // Never stepped: the test publishes its states for it.
  NPCController& npc = MakeNpc({30, kSeaFloor, 45});
  // The defaulted comparison lets all three list sizes be checked in one expectation, so a swimmer
  // left in two lists at once fails as clearly as a missing one.
  struct Lists {
    int drowning, drowned, idleInWater;
    bool operator==(const Lists&) const = default;
  };
  struct Case {
    const char* what;
    Lists before;
    NPCState state;
    bool onGround;
    Lists after;
  } cases[] = {
      {"drowning joins its list and leaves the idle one", {0, 0, 1}, NPCState::Drowning, false, {1, 0, 0}},
      {"drowning twice is listed once", {1, 0, 0}, NPCState::Drowning, false, {1, 0, 0}},
      {"drowned moves across and leaves the idle list", {1, 0, 1}, NPCState::Drowned, false, {0, 1, 0}},
      {"idle in the water leaves both and is listed idle", {1, 1, 0}, NPCState::Idle, false, {0, 0, 1}},
      {"idle in the water twice is listed once", {0, 0, 1}, NPCState::Idle, false, {0, 0, 1}},
      {"idle on the ground is not idle in the water", {0, 1, 1}, NPCState::Idle, true, {0, 0, 0}},
      {"moving leaves every list", {1, 1, 1}, NPCState::Moving, false, {0, 0, 0}},
  };
  // Writes the starting lists directly instead of playing through earlier states. This allows
  // combinations such as one swimmer in all three lists, which show that a state clears every list
  // it should.
  auto fill = [&](std::vector<Ref<NPCController>>& list, int n) {
    list.clear();
    for (int i = 0; i < n; ++i) list.push_back(&npc);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(manager.drowningNPCList, c.before.drowning);
    fill(manager.drownedNPCList, c.before.drowned);
    fill(manager.idleInWaterNPC, c.before.idleInWater);
    // Must be set before the event is raised: the manager reads it while handling Idle to decide
    // whether the swimmer belongs in the idle list.
    npc.onGround = c.onGround;
    NPCController::OnAnyNPCStateChanged.Raise(&npc, c.state);
    EXPECT_EQ((Lists{static_cast<int>(manager.drowningNPCList.size()), static_cast<int>(manager.drownedNPCList.size()),
                     static_cast<int>(manager.idleInWaterNPC.size())}),
              c.after);
  }
}

TEST_F(NPCManagerTest, TheIdleSwimmerListKeepsItsOrderThroughLeavesDeathsAndReusedObjects) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A"});
  std::vector<NPCController*> npcs;
  for (int i = 0; i < 6; ++i) {
    npcs.push_back(&MakeNpc({28.0f + i, kSeaFloor, 45}, "npc" + std::to_string(i)));
    npcs.back()->onGround = false;
    // The controllers still serve as the event's sender while disabled, so the order of states is
    // exactly the one raised below.
    npcs.back()->SetEnabled(false);  // publishes nothing of its own: the test does
  }
  auto listed = [&] {
    std::vector<std::string> names;
    // A reference to a destroyed swimmer shows as an entry of its own, so a stale one left in the
    // list fails the comparison instead of being skipped.
    for (auto& r : manager.idleInWaterNPC) names.push_back(r ? r->gameObject().Name() : "(gone)");
    return names;
  };
  for (NPCController* npc : npcs) NPCController::OnAnyNPCStateChanged.Raise(npc, NPCState::Idle);
  NPCController::OnAnyNPCStateChanged.Raise(npcs[2], NPCState::Idle);  // listed once
  NPCController::OnAnyNPCStateChanged.Raise(npcs[1], NPCState::Moving);
  NPCController::OnAnyNPCStateChanged.Raise(npcs[4], NPCState::Drowning);
  // Leaving must close the gap and keep the order. Filling npc1's place with the last entry, and
  // then npc4's, would give npc0, npc5, npc2, npc3 instead.
  EXPECT_EQ(listed(), (std::vector<std::string>{"npc0", "npc2", "npc3", "npc5"}));

  // A swimmer that is gone drops out; an NPC made in its place is not taken for it.
  scene().Destroy(npcs[2]->gameObject());
  Step(2);
  EXPECT_EQ(listed(), (std::vector<std::string>{"npc0", "npc3", "npc5"}));
  NPCController& newcomer = MakeNpc({30, kSeaFloor, 45}, "newcomer");
  newcomer.onGround = false;
  newcomer.SetEnabled(false);
  // The newcomer is not listed yet, so this must remove nothing, even if the new object occupies
  // the place of the destroyed npc2.
  NPCController::OnAnyNPCStateChanged.Raise(&newcomer, NPCState::Moving);
  NPCController::OnAnyNPCStateChanged.Raise(npcs[5], NPCState::Moving);
  // Joining puts a swimmer at the end, so the newcomer follows npc3, which has been listed from
  // the start.
  NPCController::OnAnyNPCStateChanged.Raise(&newcomer, NPCState::Idle);
  NPCController::OnAnyNPCStateChanged.Raise(npcs[0], NPCState::Drowned);
  EXPECT_EQ(listed(), (std::vector<std::string>{"npc3", "newcomer"}));
}

// Each scheduler acts only once its timer is past the interval, not when it equals it; the first
// sets its timer back when it tells a swimmer to drown, the second whenever it tries to make one,
// successful or not.
TEST_F(NPCManagerTest, SchedulersActOnceTheirIntervalIsExceededAndSetTheirTimerBack) {
  const float dt = static_cast<float>(1.0 / 60.0);
  // The timer is later compared for exact equality. Writing 3 * dt or 0.05f could differ in the
  // last bit and decide the wrong way whether the interval has been passed.
  const float threeFrames = dt + dt + dt;  // summed as the manager sums its frame times
  struct Case {
    const char* what;
    bool first;
    bool reachableWater;
    bool swimmerOnGround;  // listed idle in the water, but it has walked ashore: it will not drown
  } cases[] = {
      {"an idle swimmer is told to drown", true, true, false},
      {"the swimmer told to drown is on the ground: the timer is set back all the same", true, true, true},
      {"a drowning swimmer is made", false, true, false},
      {"a swimmer cannot be made: the timer is set back all the same", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case needs a fresh scene, manager and log. A warning left over from the case before
    // would upset the check on the log below.
    Restart();
    BuildBeach(/*withAreas=*/false);
    // The far position has no mesh under it, so making a swimmer there fails; the near one lets
    // the first try succeed.
    AddArea(Location::Water, c.reachableWater ? Vec3{30, kSeaFloor, 48} : Vec3{200, kSeaFloor, 200}, {6, 1, 6});
    NPCManager& manager =
        c.first ? MakeManager({"A", "B"}, threeFrames, 1000) : MakeManager({"A", "B"}, 1000, threeFrames);
    manager.randomNPCCanDrown = c.first;
    manager.newRandomNPCCanDrown = !c.first;
    // A resting swimmer that publishes nothing of its own, listed as idle in the water.
    NPCController& idle = MakeNpc(c.swimmerOnGround ? Vec3{30, kSand, 12} : Vec3{30, kSeaFloor, 45}, "idle");
    idle.CheckGroundWater();
    idle.SetEnabled(false);
    // Listed by hand because the disabled swimmer publishes no Idle state. This also allows the
    // case of a swimmer listed as idle in the water while it stands on the sand.
    manager.idleInWaterNPC.push_back(&idle);
    int made = 0;
    auto sub = manager.OnNewNPCSpawned.Subscribe([&](NPCController*) { ++made; });
    // A reference, not a copy, so each check below reads the timer as it stands after the steps
    // before it.
    const float& timer = c.first ? manager.elapsedTimeSinceLastDrowning : manager.elapsedTimeSinceLastSpawnedDrowning;

    // The first frame already counts, so three steps bring the timer exactly to the interval. The
    // fourth takes it past, the scheduler acts and the timer reads 0, and the fifth leaves it at
    // one frame time.
    Step(3);
    EXPECT_EQ(timer, threeFrames) << "equal to the interval is not past it";
    EXPECT_FALSE(idle.isDrowning);
    EXPECT_EQ(made, 0);
    Step();
    EXPECT_EQ(timer, 0.0f);
    EXPECT_EQ(idle.isDrowning, c.first && !c.swimmerOnGround);
    EXPECT_EQ(log().Contains("Can't drown on the ground", LogLevel::Warning), c.swimmerOnGround);
    // Only the second scheduler makes swimmers, and only where the water can be reached; the first
    // one works with those already there.
    EXPECT_EQ(made, !c.first && c.reachableWater ? 1 : 0);
    Step();
    EXPECT_EQ(timer, dt) << "and it starts over";
  }
}

// The shark areas as the population sees them: one, or none once its trap is built.
class OneSharkArea : public SharkPreyAreas {
 public:
  // While this is false, both lookups return false and leave the output untouched, so callers may
  // read the area only after a true result.
  bool open = true;
  Vec3 center{30, -0.5f, 48};
  bool FirstOpenArea(Area& out) const override {
    if (open) out = {center, 4};
    return open;
  }
  bool RandomArea(Area& out) const override { return FirstOpenArea(out); }
};

// A target a shark takes starts an attack with the timer past its interval, so once the attack is
// over the next swimmer in trouble comes at once; a target no shark takes sets the timer back;
// with every trap built nothing is made and the timer stays past its interval.
TEST_F(NPCManagerTest, TheSecondSchedulerSetsItsTimerBackOnlyWhenNoSharkTookItsTarget) {
  const float dt = static_cast<float>(1.0 / 60.0);
  const float interval = dt + dt + dt;
  struct Case {
    const char* what;
    bool areaOpen;
    bool sharkFree;
  } cases[] = {
      {"a shark takes the target", true, true},
      {"every shark is busy", true, false},
      {"every trap is built", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    BuildBeach();
    NPCManager& manager = MakeManager({"A", "B"}, 1000, interval);
    manager.newRandomNPCCanDrown = true;
    auto& areas = scene().CreateObject("sharkAreas").AddComponent<OneSharkArea>();
    areas.open = c.areaOpen;
    manager.sharkAreasManager = &areas;
    auto& sharkTime = scene().CreateObject("sharkTime").AddComponent<testing::FlagCondition>();
    // While this condition holds, the second scheduler makes a target for the sharks in place of
    // an ordinary drowning swimmer.
    sharkTime.reached = true;
    manager._sharkAppearConditions.push_back(&sharkTime);
    int targets = 0, made = 0;
    auto shark = NPCController::OnNPCTargetReadyForSharks.Subscribe([&](NPCController*) {
      ++targets;
      // Raised inside the target's own announcement, so the manager learns that a shark took it
      // before the spawning call returns. That is how it can decide in the same frame whether to
      // set the timer back.
      if (c.sharkFree) SharkAttackSignals::AttackEventStarted.Raise();
    });
    auto spawned = manager.OnNewNPCSpawned.Subscribe([&](NPCController*) { ++made; });

    // The interval is three frames long, so the fourth is the first one on which the scheduler may
    // act.
    Step(4);
    EXPECT_EQ(targets, c.areaOpen ? 1 : 0);
    EXPECT_EQ(manager.sharkAttackActive, c.sharkFree);
    if (c.sharkFree) {
      EXPECT_GT(manager.elapsedTimeSinceLastSpawnedDrowning, interval) << "due the moment the attack is over";
      // The shark's victim is saved; the shark timer waits again.
      sharkTime.reached = false;
      SharkAttackSignals::AttackEventEnded.Raise();
      // Measured as a difference, so the check does not depend on how many announcements came
      // before the attack ended.
      const int before = made;
      Step();
      EXPECT_EQ(made, before + 1) << "a drowning swimmer at the next frame";
      EXPECT_EQ(manager.elapsedTimeSinceLastSpawnedDrowning, 0.0f);
    } else if (c.areaOpen) {
      EXPECT_EQ(manager.elapsedTimeSinceLastSpawnedDrowning, 0.0f) << "the next target a whole interval later";
      // Three frames after being set back the timer only equals the interval, so no second target
      // is due yet.
      Step(3);
      EXPECT_EQ(targets, 1);
    } else {
      // Sixty frames are twenty intervals. A timer that was set back after each failed lookup
      // would be caught below the interval or at it on some of them, while this one only grows.
      Step(60);
      EXPECT_GT(manager.elapsedTimeSinceLastSpawnedDrowning, interval) << "no new swimmers, and no timer cycling";
      EXPECT_EQ(made, 0);
    }
  }
}

TEST_F(NPCManagerTest, EveryMadeNPCIsCountedForTheNextStart) {
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 10);
  BuildBeach();
  MapArea& unreachable = AddArea(Location::Water, {200, kSeaFloor, 200}, {1, 1, 1});
  // Left open, this area could be chosen by the off-screen pick in the first case, which would
  // then report failure although a retry worked.
  unreachable.areaGroupIndex = 1;  // a closed zone: out of the off-screen picks, still there to aim at
  NPCManager& manager = MakeManager({"A", "B"});
  Step();
  const int afterStart = PlayerPrefs::GetInt("PrespawnedNPCAmount");
  EXPECT_EQ(afterStart, 10) << "the population made at start is not counted again";
  const Vec3 sea = waterArea->transform().Position();
  // The cases run in order on one manager and one store, which goes from 10 to 11, 13, 15, stays
  // there through both failures and ends at 20. Each check is therefore relative to the count just
  // before its call.
  struct Case {
    const char* what;
    std::function<void()> act;
    int added;
  } cases[] = {
      {"a drowning swimmer off screen",
       [&] { EXPECT_TRUE(manager.SpawnNewDrowningNPCInRandomOpenWaterMapAreaOffscreen()); }, 1},
      {"a tutorial swimmer", [&] { EXPECT_NE(manager.SpawnNewDrowningNPCInMapArea(*waterArea), nullptr); }, 2},
      {"a shark target", [&] { EXPECT_NE(manager.SpawnSharkPrayNPC(sea, 4), nullptr); }, 2},
      {"a tutorial swimmer that cannot be placed",
       [&] { EXPECT_EQ(manager.SpawnNewDrowningNPCInMapArea(unreachable), nullptr); }, 0},
      {"a shark target that cannot be placed",
       [&] { EXPECT_EQ(manager.SpawnSharkPrayNPC(unreachable.transform().Position(), 1), nullptr); }, 0},
      {"the development command", [&] { manager.AddPopulation_5(); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = PlayerPrefs::GetInt("PrespawnedNPCAmount");
    c.act();
    EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), before + c.added);
  }
  NPCManager::ClearPopulation();
  // The fallback of -1 tells a stored zero apart from a missing key: clearing writes 0 rather than
  // deleting the entry.
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount", -1), 0);
}

TEST_F(NPCManagerTest, ASharkTargetIsMadeNearTheAreaCentreAndAnnouncedToTheSharks) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"});
  Step();
  std::vector<NPCController*> targets;
  auto sub = NPCController::OnNPCTargetReadyForSharks.Subscribe([&](NPCController* n) { targets.push_back(n); });
  // The centre is put one unit above the sea floor, because the spawn aims one unit below the
  // centre it is given.
  const Vec3 centre{30, kSeaFloor + 1, 48};
  for (int i = 0; i < 10; ++i) {
    NPCController* npc = manager.SpawnSharkPrayNPC(centre, 5);
    ASSERT_NE(npc, nullptr);
    const Vec3 p = npc->transform().Position();
    // Measured across the ground only, as the height comes from the mesh. Targets keep within nine
    // tenths of the given distance, 4.5 of 5, and the 0.05 leaves room for settling onto the mesh.
    EXPECT_LE(Vec2::Distance({p.x, p.z}, {centre.x, centre.z}), 0.9f * 5 + 0.05f);
    EXPECT_FALSE(npc->isDrowning) << "the shark, not the manager, makes it drown";
    // The announcement has arrived by the time the call returns, exactly once for each target.
    ASSERT_EQ(targets.size(), size_t(i + 1));
    EXPECT_EQ(targets.back(), npc);
  }
}

TEST_F(NPCManagerTest, SpawnsThatCannotReachTheMeshWarnAndGiveUp) {
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 1);
  BuildBeach(/*withAreas=*/false);
  // This is the only area, so a retry has nowhere better to go and each kind of spawn runs to its
  // own way of giving up.
  AddArea(Location::Water, {200, kSeaFloor, 200}, {1, 1, 1});
  NPCManager& manager = MakeManager({"A", "B"});
  int made = 0;
  auto sub = manager.OnNewNPCSpawned.Subscribe([&](NPCController*) { ++made; });

  // At start the population NPC aims at the centre itself and is tried again and again.
  Step();
  const int tries = NPCManager::kMaxTries;
  // The height is -1.50 here and -2.50 below, which keeps the warnings of the two kinds of spawn
  // apart when they are counted.
  EXPECT_EQ(log().Count("Can`t spawn new NPC at given position: (200.00, -1.50, 200.00) Trying again.."), tries);
  EXPECT_TRUE(log().Contains("gave up placing an NPC", LogLevel::Warning));
  EXPECT_EQ(CountNpcs(scene()), 0);

  // A drowning swimmer aims one unit below the centre, retrying whole until it gives up.
  EXPECT_FALSE(manager.SpawnNewDrowningNPCInRandomOpenWaterMapAreaOffscreen());
  EXPECT_EQ(log().Count("Can`t spawn new NPC at given position: (200.00, -2.50, 200.00)"), tries);
  EXPECT_TRUE(log().Contains("gave up making a drowning swimmer", LogLevel::Warning));
  EXPECT_EQ(log().Count("Trying again.."), tries) << "only the population NPC says it tries again";
  EXPECT_EQ(manager.elapsedTimeSinceLastSpawnedDrowning, 0.0f);

  // A shark target is dropped after one warning.
  EXPECT_EQ(manager.SpawnSharkPrayNPC({200, kSeaFloor, 200}, 0), nullptr);
  EXPECT_EQ(log().Count("Can`t spawn new NPC at given position: (200.00, -2.50, 200.00)"), tries + 1);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(CountNpcs(scene()), 0);
  // Failing to place the stored NPC does not take it off the count, so the next start will try for
  // it again.
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), 1);
}

TEST_F(NPCManagerTest, AnOffScreenSpawnIsASuccessOnlyWhenItsFirstTryWorks) {
  BuildBeach();
  // A second open area without mesh gives the random pick a way to fail; a retry picks again and
  // can land on the reachable one.
  AddArea(Location::Water, {200, kSeaFloor, 200}, {1, 1, 1});
  NPCManager& manager = MakeManager({"A", "B"});
  Step();
  int firstTry = 0, retried = 0;
  for (int i = 0; i < 30; ++i) {
    const int warningsBefore = log().Count("Can`t spawn new NPC at given position: ");
    const int npcsBefore = CountNpcs(scene());
    const int storedBefore = PlayerPrefs::GetInt("PrespawnedNPCAmount");
    const bool done = manager.SpawnNewDrowningNPCInRandomOpenWaterMapAreaOffscreen();
    const bool warned = log().Count("Can`t spawn new NPC at given position: ") > warningsBefore;
    // The result speaks of the first try only. After a retry the call returns false although a
    // swimmer was made and counted, so a false result does not mean that nothing appeared.
    EXPECT_EQ(done, !warned) << "call " << i;
    EXPECT_EQ(CountNpcs(scene()), npcsBefore + 1) << "a retry found the reachable area";
    EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), storedBefore + 1);
    (warned ? retried : firstTry)++;
  }
  // Thirty calls are there so that the random picks bring out both outcomes; these two checks fail
  // if one of them was never exercised.
  EXPECT_GT(firstTry, 0);
  EXPECT_GT(retried, 0);
}

TEST_F(NPCManagerTest, TheSpawnSequenceMakesItsSwimmersOnItsIntervalPastTheCap) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"});
  Step();
  std::vector<double> madeAt;
  auto sub =
      manager.OnNewNPCSpawned.Subscribe([&](NPCController*) { madeAt.push_back(engine().time().TimeSinceStart()); });
  const double start = engine().time().TimeSinceStart();
  // Capacity 3 allows four in trouble; the schedulers' flags are off. Neither holds it back.
  SequenceHandle routine = manager.StartSpawnDrowningAmountOfNPCInOpenWaterAreaRoutine(6, 0.5f);
  // The first swimmer is made inside the starting call, before any frame is stepped.
  EXPECT_EQ(madeAt.size(), 1u) << "the first at once";
  // The swimmers come at 0, 0.5, 1, 1.5, 2 and 2.5 seconds. Stopping at 2.9 is after the sixth and
  // before the last wait ends at 3.
  StepSeconds(2.9);
  ASSERT_EQ(madeAt.size(), 6u);
  for (size_t i = 0; i < madeAt.size(); ++i) EXPECT_NEAR(madeAt[i] - start, 0.5 * double(i), 0.02) << i;
  EXPECT_TRUE(routine.Running()) << "a last wait follows the last one";
  StepSeconds(0.2);
  EXPECT_FALSE(routine.Running());
  EXPECT_EQ(madeAt.size(), 6u);
  Step();
  EXPECT_EQ(manager.ActiveCount(), 6);
}

// Session after session every drowning swimmer made adds to the stored population; the beach's
// maximum stops it, so a start never makes more than that many.
TEST_F(NPCManagerTest, OverManySessionsThePopulationStopsAtTheBeachsMaximum) {
  constexpr int kMax = 12;
  std::vector<int> madeAtStart;
  for (int session = 0; session < 8; ++session) {
    if (session > 0) Restart();
    SCOPED_TRACE(session);
    BuildBeach();
    NPCManager& manager = MakeManager({"A", "B"}, 1000, 1000, kMax);
    Step();
    madeAtStart.push_back(CountNpcs(scene()));
    // Each of these counts twice, so session 0 stores 10. Session 1 creates those 10 and reaches
    // 12 with its first new swimmer. At the maximum swimmers are still made, just no longer added
    // to the store.
    for (int i = 0; i < 5; ++i) ASSERT_NE(manager.SpawnNewDrowningNPCInMapArea(*waterArea), nullptr);
    EXPECT_LE(PlayerPrefs::GetInt("PrespawnedNPCAmount"), kMax);
    // Session 0 ends at 10, below the maximum, so the line is due only from session 1 on.
    if (session >= 1) {
      EXPECT_EQ(log().Count("holds at the beach's maximum of 12"), 1) << "said once a session";
    }
  }
  EXPECT_EQ(madeAtStart, (std::vector<int>{0, 10, 12, 12, 12, 12, 12, 12}));

  // A store that grew before there was a maximum is cut down at start, with a line.
  Restart();
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 100000);
  BuildBeach();
  MakeManager({"A", "B"}, 1000, 1000, kMax);
  Step();
  EXPECT_EQ(CountNpcs(scene()), kMax);
  EXPECT_TRUE(log().Contains("stored population 100000 is above the beach's maximum 12", LogLevel::Info));
}

TEST_F(NPCManagerTest, ANegativeStoredPopulationReadsAsNone) {
  PlayerPrefs::SetInt("PrespawnedNPCAmount", -4);
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"});
  // Reading the count is enough to bring out the warning; the step afterwards shows that nothing
  // is created from it.
  EXPECT_EQ(manager.PrespawnedNPCAmount(), 0);
  EXPECT_TRUE(log().Contains("Preference PrespawnedNPCAmount holds -4, outside 0..", LogLevel::Warning));
  Step();
  EXPECT_EQ(CountNpcs(scene()), 0);
}

// A designer maximum of INT_MAX must not let a huge stored population make every start create
// it all (minutes of start-up, then out of memory): the maximum itself is held to a bound.
TEST_F(NPCManagerTest, AHugeStoredPopulationIsLimitedWhateverTheDesignerMaximum) {
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 100000);
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"}, 1000, 1000, /*maxPopulation=*/2147483647);
  Step();
  EXPECT_EQ(manager.PrespawnedNPCAmount(), NPCManager::kMaxStoredPopulation);
  EXPECT_EQ(CountNpcs(scene()), NPCManager::kMaxStoredPopulation);
  // Adding to it neither overflows nor passes the bound.
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 2147483647);
  manager.AddPopulation_5();
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), NPCManager::kMaxStoredPopulation);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// The designer's tables by the last zone open: an entry per zone, the last one past the end, the
// single value for an empty table or an entry that is no positive number, the extra in trouble
// held to its range.
TEST(NPCDrowningSettingsByZone, EachZoneReadsItsEntryAndBadEntriesFallBack) {
  NPCDrowningSettingsData settings(10, 30);
  EXPECT_EQ(settings.DrowningIntervals(0), 10) << "no table: the single value";
  EXPECT_EQ(settings.TroubleAboveCapacity(2), 1) << "no table: one more than the capacity";
  // Zone 2 meets a negative entry and zone 3 one that is not a number, so both fall back to the
  // single value 10. Zone 4 reads a good entry again, which shows that a bad one does not end the
  // table.
  settings.drowningIntervalsByZone = {16, 12, -1, std::numeric_limits<float>::quiet_NaN(), 8};
  settings.newDrowningNPCIntervalsByZone = {45};
  // These are limited instead of replaced: -3 becomes 0 and 1000 becomes the maximum, 10. Zone 4
  // lies past the end and takes the last entry, so it is limited in the same way.
  settings.troubleAboveCapacityByZone = {0, 1, -3, 1000};
  struct Case {
    int zone;
    float drowning, spawning;
    // Zone -1, before any zone is open, reads the first entry, and zone 9 reads the last.
    int above;
  } cases[] = {{-1, 16, 45, 0}, {0, 16, 45, 0}, {1, 12, 45, 1}, {2, 10, 45, 0},
               {3, 10, 45, NPCDrowningSettingsData::kMaxTroubleAboveCapacity}, {4, 8, 45, 10}, {9, 8, 45, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(settings.DrowningIntervals(c.zone), c.drowning) << "zone " << c.zone;
    EXPECT_EQ(settings.NewDrowningNPCIntervals(c.zone), c.spawning) << "zone " << c.zone;
    EXPECT_EQ(settings.TroubleAboveCapacity(c.zone), c.above) << "zone " << c.zone;
  }
}

// Kept apart from the other manager tests because it needs a table of limits by zone, which their
// helper does not set.
class NPCManagerPressureTest : public testing::PopulationTest {};

// A new beach lets no more swimmers be in trouble than the lifeguard carries; once the next zone
// opens, one more.
TEST_F(NPCManagerPressureTest, TheCapFollowsTheZonesOpen) {
  BuildBeach();
  AddArea(Location::Ground, {30, kSand, 24}, {4, 1, 2}).areaGroupIndex = 1;
  // The ground area of the second zone was added after the beach was built, so the map has to
  // gather its lists again before it can know of a zone to open.
  map->UpdateLists();
  auto collection = std::make_shared<NPCCollection_Data>();
  collection->npcPrefabs = {NpcTemplate("A"), NpcTemplate("B")};
  auto& manager = scene().CreateObject("npcs").AddComponent<NPCManager>();
  manager.npcCollectionData = collection;
  auto settings = std::make_shared<NPCDrowningSettingsData>(1000, 1000);
  // The limit is the capacity of 3 plus the entry for the last open zone: 3 at first, then 4 once
  // zone 1 is open.
  settings->troubleAboveCapacityByZone = {0, 1};
  manager.nPCDrowningSettingsData = settings;
  manager.randomNPCCanDrown = true;
  for (float x : {20.0f, 25.0f, 30.0f}) {
    NPCController& npc = MakeNpc({x, kSeaFloor, 45});
    npc.CheckGroundWater();
    npc.StartDrowning(NPCController::DrowingSource::Default);
  }
  Step();
  ASSERT_EQ(manager.ActiveCount(), 3);
  const float paused = manager.elapsedTimeSinceLastDrowning;
  Step(30);
  // Without a table the extra is 1, and the same three swimmers would leave the timer running; the
  // entry of 0 is what stops it.
  EXPECT_EQ(manager.elapsedTimeSinceLastDrowning, paused) << "the first zone: capacity 3 is the limit";

  map->OpenNextClosedZone();
  ASSERT_EQ(map->LastOpenZone(), 1);
  // The swimmers in trouble are still the same three, so only the raised limit can have set the
  // timer going again.
  Step(30);
  EXPECT_GT(manager.elapsedTimeSinceLastDrowning, paused) << "the second zone: a fourth may come";
}

}  // namespace
}  // namespace tw
