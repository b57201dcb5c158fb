/*
 * Drives single NPCs through walking, resting, drowning and shark attack on a small test beach,
 * and checks the state each one derives, remembers and publishes. A test first sets the
 * parameters, builds the beach and subscribes, then makes an NPC and steps frames. State changes
 * reach listeners during a step, so a call such as StartDrowning sets flags at once while the
 * matching state shows up a frame later. NPCs put in the water call CheckGroundWater before
 * StartDrowning, because an NPC standing on the ground refuses to drown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Time.h"
#include "population/NPCController.h"
#include "tests/population/PopulationFixture.h"

namespace tw {
namespace {

using testing::PopulationTest;

// DeriveState is tested as a pure function, with no scene or agent. With a stopping distance of
// 0.5 the threshold is 2.0: a remaining path of 2.0 gives Idle and 2.0001 gives Moving. The
// infinite distance shows that hasPath is decisive before the distance counts.
TEST(NPCStateDerivation, PrecedenceAndTheArrivalThreshold) {
  const float inf = std::numeric_limits<float>::infinity();
  const float sd = 0.5f;
  struct Case {
    const char* what;
    bool drowned, drowning, hasPath;
    float remaining;
    NPCState expected;
  } cases[] = {
      {"drowned beats drowning and moving", true, true, true, 50, NPCState::Drowned},
      {"drowning beats moving", false, true, true, 50, NPCState::Drowning},
      {"a long path left", false, false, true, 50, NPCState::Moving},
      {"exactly stopping distance + 1.5 is arrived", false, false, true, sd + 1.5f, NPCState::Idle},
      {"just beyond it is still walking", false, false, true, sd + 1.5f + 1e-4f, NPCState::Moving},
      {"no path, whatever the distance", false, false, false, inf, NPCState::Idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NPCController::DeriveState(c.drowned, c.drowning, c.hasPath, c.remaining, sd), c.expected);
  }
}

class NPCControllerTest : public PopulationTest {
 protected:
  struct Published {
    NPCController* npc;
    NPCState state;
  };
  // Listens to the shared event, so states of any NPC in the scene are recorded. Call it before
  // the first Step, or the first change is missed.
  void Record() {
    subs += NPCController::OnAnyNPCStateChanged.Subscribe([this](NPCController* npc, NPCState state) {
      published.push_back({npc, state});
    });
  }
  std::vector<Published> published;
  // Declared after published, so it is destroyed before the vector that the recording callback
  // writes to.
  Subscriptions subs;
};

TEST_F(NPCControllerTest, MadeToDrownBeforeItsFirstFramePublishesDrowningAndTakesNoTrip) {
  BuildBeach();
  Record();
  int started = 0;
  // This event is raised inside StartDrowning, so the count is already 1 before any frame has run.
  // The state events wait for the next Step.
  subs += NPCController::OnAnyNPCStartedDrowning.Subscribe([&] { ++started; });
  NPCController& npc = MakeNpc({30, kSeaFloor, 45});
  std::vector<NPCState> own;
  subs += npc.OnThisNPCStateChanged.Subscribe([&](NPCState s) { own.push_back(s); });
  // No frame has run yet, so the ground or water flag has to be brought up to date by hand before
  // StartDrowning consults it.
  npc.CheckGroundWater();
  npc.StartDrowning(NPCController::DrowingSource::Default);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(npc.Agent()->Enabled());
  const Vec3 at = npc.transform().Position();

  Step();
  // The NPC goes straight from its initial Idle to Drowning. A Moving entry here would mean that
  // it had set off on a trip before noticing that it was drowning.
  EXPECT_EQ(own, (std::vector<NPCState>{NPCState::Drowning}));
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].npc, &npc);
  EXPECT_EQ(published[0].state, NPCState::Drowning);
  EXPECT_FALSE(npc.Agent()->HasPath());
  StepSeconds(1.0);
  EXPECT_EQ(npc.transform().Position(), at) << "a drowning swimmer stays where it is";
  // A lasting state is published once, on entry, and not again in the sixty frames that follow.
  EXPECT_EQ(published.size(), 1u);
}

TEST_F(NPCControllerTest, DrownedIsPublishedTheFrameAfterTheTimerRunsOut) {
  BuildBeach();
  // Exactly the drowning time after three frames, so only a >= test turns it on the third.
  const float dt = static_cast<float>(1.0 / 60.0);
  // Adding dt three times repeats the rounding of a timer that sums frame times. Writing 3 * dt
  // could round differently and move the switch to another frame.
  params->drowningTime = dt + dt + dt;
  Record();
  NPCController& npc = MakeNpc({30, kSeaFloor, 45});
  npc.CheckGroundWater();
  npc.StartDrowning(NPCController::DrowingSource::Default);
  // The flags flip within the third frame, but the state seen and published still says Drowning.
  // It catches up in the fourth frame, which is why one more Step follows before Drowned is
  // expected.
  Step(3);
  EXPECT_TRUE(npc.isDrowned);
  EXPECT_FALSE(npc.isDrowning);
  EXPECT_EQ(npc.NpcCurrentState(), NPCState::Drowning) << "still drowning in the frame the time ran out";
  ASSERT_EQ(published.size(), 1u);
  Step();
  EXPECT_EQ(npc.NpcCurrentState(), NPCState::Drowned);
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[1].state, NPCState::Drowned);
}

// A refused drowning must leave no trace. The call passes Shark, yet the source stays Default, the
// agent stays enabled and no start event is raised, so the ground check has to come before any of
// those changes.
TEST_F(NPCControllerTest, CannotDrownOnTheGround) {
  BuildBeach();
  int started = 0;
  auto sub = NPCController::OnAnyNPCStartedDrowning.Subscribe([&] { ++started; });
  NPCController& npc = MakeNpc({30, kSand, 12});
  npc.CheckGroundWater();
  npc.StartDrowning(NPCController::DrowingSource::Shark);
  EXPECT_TRUE(log().Contains("Can't drown on the ground", LogLevel::Warning));
  EXPECT_FALSE(npc.isDrowning);
  EXPECT_EQ(npc.Source(), NPCController::DrowingSource::Default);
  EXPECT_TRUE(npc.Agent()->Enabled());
  EXPECT_EQ(started, 0);
}

TEST_F(NPCControllerTest, CommutesBetweenTheBeachAndTheSea) {
  BuildBeach();
  Record();
  NPCController& npc = MakeNpc({30, kSand, 12});
  Step();
  EXPECT_EQ(npc.NpcCurrentState(), NPCState::Moving);
  // The sea area lies at high z and the beach at low z, so comparing z alone tells which side a
  // random destination belongs to.
  EXPECT_GT(npc.destination.z, 40.0f) << "created on the beach, it heads for the sea";
  ASSERT_TRUE(StepUntil([&] { return npc.NpcCurrentState() == NPCState::Idle; }, 20.0));
  EXPECT_FALSE(npc.onGround);
  EXPECT_NEAR(npc.Agent()->Speed(), params->waterSpeed, 1e-6f);
  // The rest is drawn at random, so only its range can be checked. It uses the water limits
  // because the trip was to the sea.
  EXPECT_GE(npc.nextIdleTime, params->minIdleTimeInWater);
  EXPECT_LE(npc.nextIdleTime, params->maxIdleTimeInWater);
  EXPECT_LT(npc.transform().Position().y, 0.0f) << "walks on the sea floor";

  // Three seconds is the deadline for the rest to end, whatever length was drawn.
  ASSERT_TRUE(StepUntil([&] { return npc.NpcCurrentState() == NPCState::Moving; }, 3.0)) << "rests, then leaves";
  EXPECT_LT(npc.destination.z, 20.0f) << "from the sea it heads for the beach";
  ASSERT_TRUE(StepUntil([&] { return npc.NpcCurrentState() == NPCState::Idle; }, 20.0));
  EXPECT_TRUE(npc.onGround);
  EXPECT_NEAR(npc.Agent()->Speed(), params->groundSpeed, 1e-6f);

  // Moving, Idle, Moving, Idle: every change published once, the first Idle (the start) never.
  std::vector<NPCState> states;
  for (auto& p : published) states.push_back(p.state);
  EXPECT_EQ(states, (std::vector<NPCState>{NPCState::Moving, NPCState::Idle, NPCState::Moving, NPCState::Idle}));
}

// Follows an NPC through three stages: no water area at all, one that cannot be reached, and one
// that can. A failed trip must end in a normal rest, so that the next attempt comes after the idle
// time and not on the next frame.
TEST_F(NPCControllerTest, WithNowhereToGoItRestsAndTriesAgainAfterItsIdleTime) {
  BuildBeach(/*withAreas=*/false);
  Record();
  NPCController& npc = MakeNpc({30, kSand, 12});
  const Vec3 at = npc.transform().Position();
  Step();
  EXPECT_EQ(log().Count("found no destination in the water"), 1) << "one warning per trip, not per try";
  EXPECT_EQ(npc.NpcCurrentState(), NPCState::Idle);
  EXPECT_TRUE(published.empty()) << "the first Idle is not news";

  // A water area appears out of reach of the mesh: the snap fails, still bounded.
  AddArea(Location::Water, {30, 40, 48}, {1, 1, 1});
  // The areas changed after the beach was built, so the map's lists are rebuilt before the NPC
  // picks from them.
  map->UpdateLists();
  // Waiting slightly longer than the longest possible rest guarantees that the second attempt has
  // happened, whatever idle time was drawn.
  StepSeconds(params->maxIdleTimeOnGround + 0.1);
  EXPECT_EQ(log().Count("found no destination in the water"), 2);
  EXPECT_TRUE(published.empty());
  EXPECT_LT(Vec3::Distance(npc.transform().Position(), at), 0.05f);

  // Once there is a reachable area, the next idle end sends it off.
  AddArea(Location::Water, {30, kSeaFloor, 48}, {6, 1, 6});
  // The beach was built without areas, so the first entry is the one out of reach. Removing it
  // leaves the reachable area as the sole choice, and the next trip cannot fail by chance.
  map->mapAreasList.erase(map->mapAreasList.begin());
  map->UpdateLists();
  ASSERT_TRUE(StepUntil([&] { return npc.NpcCurrentState() == NPCState::Moving; }, 2.0));
  EXPECT_GT(npc.destination.z, 40.0f);
}

TEST_F(NPCControllerTest, StoppingADrowningLeavesTheSwimmerIdleWhereItIs) {
  BuildBeach();
  Record();
  std::vector<NPCController*> stopped;
  subs += NPCController::OnAnyNPCDrowningStopped.Subscribe([&](NPCController* n) { stopped.push_back(n); });
  NPCController& npc = MakeNpc({30, kSeaFloor, 45});
  npc.CheckGroundWater();
  npc.StartDrowning(NPCController::DrowingSource::Shark);
  // A few frames let the drowning timer rise above zero, so that the later check for zero proves a
  // reset.
  Step(5);
  EXPECT_EQ(npc.Source(), NPCController::DrowingSource::Shark);
  EXPECT_GT(npc.elapsedTimeSinceDrowningStart, 0.0f);
  npc.StopDrowning();
  EXPECT_EQ(stopped, (std::vector<NPCController*>{&npc}));
  EXPECT_EQ(npc.elapsedTimeSinceDrowningStart, 0.0f);
  // StopDrowning does not switch the agent back on. A caller that wants the swimmer to walk again
  // has to enable it.
  EXPECT_FALSE(npc.Agent()->Enabled()) << "whoever stopped it decides what comes next";
  // StopDrowning clears the drowning at once, but Idle is derived and published in the next frame.
  Step();
  EXPECT_EQ(npc.NpcCurrentState(), NPCState::Idle);
  EXPECT_EQ(published.back().state, NPCState::Idle);
}

TEST_F(NPCControllerTest, ADisabledControllerFreezesItsState) {
  BuildBeach();
  NPCController& npc = MakeNpc({30, kSand, 12});
  Step();
  ASSERT_EQ(npc.NpcCurrentState(), NPCState::Moving);
  // Disabling the controller also disables its agent, otherwise the agent would keep walking along
  // its path. The state stays Moving because nothing derives a new one while the controller rests,
  // so a reader must not take it as proof of movement.
  npc.SetEnabled(false);
  EXPECT_FALSE(npc.Agent()->Enabled());
  const Vec3 at = npc.transform().Position();
  StepSeconds(1.0);
  EXPECT_EQ(npc.NpcCurrentState(), NPCState::Moving);
  EXPECT_EQ(npc.transform().Position(), at);
}

TEST_F(NPCControllerTest, ItsOwnEventComesFirstThenTheSharedOneThenTheStateIsRemembered) {
  BuildBeach();
  NPCController& npc = MakeNpc({30, kSeaFloor, 45});
  npc.CheckGroundWater();
  npc.StartDrowning(NPCController::DrowingSource::Default);
  // The current and previous states are copied inside the callbacks. Read after the Step, both
  // would already be Drowning and the order would no longer show.
  struct Heard {
    bool own;
    NPCState state, current, previous;
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
  subs += npc.OnThisNPCStateChanged.Subscribe([&](NPCState s) {
    heard.push_back({true, s, npc.NpcCurrentState(), npc.previousState});
  });
  subs += NPCController::OnAnyNPCStateChanged.Subscribe([&](NPCController* n, NPCState s) {
    EXPECT_EQ(n, &npc);
    heard.push_back({false, s, n->NpcCurrentState(), n->previousState});
  });
  Step();
  // The new state is already current in both; the previous one is replaced only after both.
  EXPECT_EQ(heard, (std::vector<Heard>{{true, NPCState::Drowning, NPCState::Drowning, NPCState::Idle},
                                       {false, NPCState::Drowning, NPCState::Drowning, NPCState::Idle}}));
  EXPECT_EQ(npc.previousState, NPCState::Drowning);
}

TEST_F(NPCControllerTest, TheIdleTimerRunsOnlyWhileIdle) {
  // Equal limits take the randomness out of the rest, so the exact value 100 can be expected
  // later.
  params->minIdleTimeInWater = params->maxIdleTimeInWater = 100;  // stays out at sea once there
  BuildBeach();
  NPCController& npc = MakeNpc({30, kSand, 12});
  Step();
  ASSERT_EQ(npc.NpcCurrentState(), NPCState::Moving);
  float mostWhileWalking = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The largest timer value over the whole walk is kept, since a check at the end alone
        // would miss a timer that ran and was then reset on arrival.
        if (npc.NpcCurrentState() == NPCState::Moving)
          mostWhileWalking = std::max(mostWhileWalking, npc.elapsedTimeSinceIdleStart);
        return npc.NpcCurrentState() == NPCState::Idle;
      },
      20.0));
  EXPECT_EQ(mostWhileWalking, 0.0f) << "the rest starts on arrival, not when the trip starts";
  EXPECT_EQ(npc.nextIdleTime, 100.0f);

  StepSeconds(0.5);
  EXPECT_NEAR(npc.elapsedTimeSinceIdleStart, 0.5f, 0.05f);
  npc.StartDrowning(NPCController::DrowingSource::Default);
  Step();
  ASSERT_EQ(npc.NpcCurrentState(), NPCState::Drowning);
  // Read after the state has turned to Drowning, so that whatever the timer gained up to the
  // change is included and exact equality can be asked for afterwards.
  const float rested = npc.elapsedTimeSinceIdleStart;
  StepSeconds(1.0);
  EXPECT_EQ(npc.elapsedTimeSinceIdleStart, rested) << "drowning is no rest";
}

TEST_F(NPCControllerTest, TheSharkTimerRunsWhileSeizedAndRestartsWithEachNewEatTime) {
  BuildBeach();
  NPCController& npc = MakeNpc({30, kSeaFloor, 45});
  StepSeconds(0.5);
  EXPECT_EQ(npc.beforeEatTimer, 0.0f) << "no shark, no timer";
  // Both calls are made before stepping: one marks the NPC as seized, the other sets the time the
  // shark waits.
  npc.SetAttackedByShark(true);
  npc.SetTimeBeforeSharkEat(3);
  StepSeconds(1.0);
  EXPECT_NEAR(npc.beforeEatTimer, 1.0f, 0.02f);
  // A new eat time sets the timer back to zero at once, even though the NPC is still seized.
  // Calling this every frame would therefore keep the timer from ever getting far.
  npc.SetTimeBeforeSharkEat(5);
  EXPECT_EQ(npc.beforeEatTimer, 0.0f);
  EXPECT_EQ(npc.TimeBeforeSharkEat(), 5.0f);
}

// The arrival test seen on a real walk: the NPC turns Idle once the path left is within
// stoppingDistance + 1.5 units, and not long after (it walks a tenth of a unit a frame).
TEST_F(NPCControllerTest, AWalkerArrivesWithinTheArrivalThresholdOfItsDestination) {
  BuildBeach();
  NPCController& npc = MakeNpc({30, kSand, 12});
  const float threshold = params->stoppingDistance + NPCController::kArrivalSlack;
  // The value -1 means not arrived yet. The callback fills it on the first Idle only, so a later
  // trip cannot overwrite the measurement.
  float remainingAtIdle = -1;
  Vec3 positionAtIdle{};
  subs += npc.OnThisNPCStateChanged.Subscribe([&](NPCState s) {
    if (s == NPCState::Idle && remainingAtIdle < 0) {
      // Measured inside the event, in the frame where the state changes. After the step the agent
      // could have moved on or dropped its path.
      remainingAtIdle = npc.Agent()->RemainingDistance();
      positionAtIdle = npc.transform().Position();
    }
  });
  Step();
  ASSERT_EQ(npc.NpcCurrentState(), NPCState::Moving);
  // Copied now because the next trip would replace the NPC's destination.
  const Vec3 destination = npc.destination;
  ASSERT_TRUE(StepUntil([&] { return remainingAtIdle >= 0; }, 20.0));
  EXPECT_LE(remainingAtIdle, threshold + 1e-4f);
  // At about a tenth of a unit per frame, half a unit allows roughly five frames of lateness.
  EXPECT_GT(remainingAtIdle, threshold - 0.5f) << "it stops walking as soon as it is near enough";
  // Height is left out, because the threshold is compared with distance over the ground and the
  // destination may lie at another height. The margin of 0.2 covers the difference between path
  // length and straight distance.
  const Vec2 flatAtIdle{positionAtIdle.x, positionAtIdle.z}, flatDestination{destination.x, destination.z};
  EXPECT_LE(Vec2::Distance(flatAtIdle, flatDestination), threshold + 0.2f);
  EXPECT_GT(Vec2::Distance(flatAtIdle, flatDestination), threshold - 0.5f);
}

// Trips to the beach go to the open ground only, as trips to the sea go to open water: nobody
// wanders into a zone still fenced off.
TEST_F(NPCControllerTest, GroundTripsGoOnlyToOpenGroundAreas) {
  BuildBeach();
  MapArea& fenced = AddArea(Location::Ground, {30, kSand, 4}, {3, 1, 2});
  fenced.areaGroupIndex = 1;  // a closed zone
  // The open area moves to z 16 and the fenced one sits at z 4, so a destination beyond 13 can
  // only come from the open one.
  groundArea->transform().SetPosition({30, kSand, 16});
  groundArea->transform().SetLocalScale({12, 1, 2});
  // A frame has to pass before the closed zone is checked, and the next line confirms the setup:
  // were the fenced area accessible, the loop below would prove nothing.
  Step();
  ASSERT_FALSE(fenced.IsAccessable());
  NPCController& npc = MakeNpc({30, kSeaFloor, 45});
  Step();
  // Destinations are random, so a single trip could miss the fenced area by luck. Forty make a
  // wrong pick very likely to show.
  for (int i = 0; i < 40; ++i) {
    npc.GoToRandomGroundArea();
    EXPECT_GT(npc.destination.z, 13.0f) << "trip " << i << " aimed into the closed zone";
  }
}

TEST_F(NPCControllerTest, ARefusedTripRestsAsLongAsTheTripThatWasAskedFor) {
  // Fixed and different rests, 3 for the ground and 7 for the water, let nextIdleTime reveal which
  // kind of trip set it.
  params->minIdleTimeOnGround = params->maxIdleTimeOnGround = 3;
  params->minIdleTimeInWater = params->maxIdleTimeInWater = 7;
  BuildBeach();
  // On sand height but far off the mesh: the agent refuses every destination, and since the NPC
  // stands on the ground each refusal sends it off to the sea instead.
  NPCController& npc = MakeNpc({200, kSand, 200});
  Step();
  EXPECT_EQ(npc.nextIdleTime, 7.0f) << "its first trip is to the sea";
  // The rest is chosen from the trip that was asked for, and the redirect must not replace it. The
  // value goes from 7 to 3; if the redirected sea trip set it again, it would still read 7.
  npc.GoToRandomGroundArea();
  EXPECT_EQ(npc.nextIdleTime, 3.0f) << "sent to the beach and redirected to the sea: the beach's rest";
  EXPECT_TRUE(log().Contains("resting where it is", LogLevel::Warning));
}

}  // namespace
}  // namespace tw
