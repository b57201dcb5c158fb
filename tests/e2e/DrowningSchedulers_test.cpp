/*
 * Plays the beach frame by frame and checks when swimmers start drowning and how many may be in
 * trouble together. SetUp loads the scene, takes the manager and subscribes to its events, whose
 * callbacks store times on the engine clock; the tests then compare those times with the intervals
 * in the manager's settings. Run does the stepping and checks the cap as it goes. One test freezes
 * the schedulers with the shark flag and then by reaching the cap, and the last switches them off
 * to follow a single swimmer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CameraUtilities.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/presentation/Camera.h"
#include "population/NPCController.h"
#include "population/NPCDrowningSettingsData.h"
#include "population/NPCManager.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

// The shipped beach with both schedulers allowed, watched frame by frame.
class DrowningSchedulers : public testing::BeachFixture {
 protected:
  void SetUp() override {
    LoadBeach();
    Step();
    manager = NPCManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->randomNPCCanDrown);
    ASSERT_TRUE(manager->newRandomNPCCanDrown);
    drownings_ = NPCController::OnAnyNPCStartedDrowning.Subscribe([this] { startedAt.push_back(Now()); });
    spawns_ = manager->OnNewNPCSpawned.Subscribe([this](NPCController* npc) {
      spawnedAt.push_back(Now());
      // Asked inside the callback, at the moment of the spawn, because the camera or the swimmer
      // may have moved by the time a test reads the answer.
      spawnedOffscreen.push_back(CameraUtilities::IsTransformOffscreen(*Camera::Main(), npc->transform()));
    });
  }
  double Now() { return engine().time().TimeSinceStart(); }
  // Steps `seconds` and checks the cap at every frame.
  void Run(double seconds) {
    // Counts 60 frames to the second and drops any fraction, so Run(240) makes 14400 steps.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      Step();
      // Taken before the assertion, so a count over the cap is recorded too. The maximum carries
      // over from one Run to the next.
      mostInTrouble = std::max(mostInTrouble, manager->ActiveCount());
      ASSERT_LE(manager->ActiveCount(), manager->TroubleCap());
    }
  }

  NPCManager* manager = nullptr;
  std::vector<double> startedAt;
  std::vector<double> spawnedAt;
  std::vector<bool> spawnedOffscreen;
  int mostInTrouble = 0;
  Subscription drownings_, spawns_;
};

TEST_F(DrowningSchedulers, IdleSwimmersDrownOnTheIntervalAndNewOnesAppearOffScreenUpToTheCap) {
  const auto settings = manager->nPCDrowningSettingsData;
  ASSERT_NE(settings, nullptr);
  Run(240);
  // Read after the run: the expected cap and intervals depend on the zone, and they hold for the
  // whole run only if zone 0 is still the one in use.
  const int zone = manager->OpenZone();
  ASSERT_EQ(zone, 0);
  EXPECT_EQ(manager->TroubleCap(), PlayerParametersContainer::CurrentCapacity() + settings->TroubleAboveCapacity(zone));
  EXPECT_EQ(mostInTrouble, manager->TroubleCap()) << "with nobody rescuing them, swimmers in trouble pile up to the cap";

  ASSERT_FALSE(spawnedAt.empty()) << "the second scheduler made a drowning swimmer";
  // Only a lower bound, with 0.05 s of slack, or three frames. For an interval of 20 s, a first
  // spawn at 19.96 passes and one at 19.94 fails.
  EXPECT_GE(spawnedAt.front(), settings->NewDrowningNPCIntervals(zone) - 0.05);
  for (bool off : spawnedOffscreen) EXPECT_TRUE(off) << "new drowning swimmers appear where the camera is not";
  for (size_t i = 1; i < spawnedAt.size(); ++i)
    EXPECT_GE(spawnedAt[i] - spawnedAt[i - 1], settings->NewDrowningNPCIntervals(zone) - 0.05);

  // Every drowning start is either a new swimmer or an idle one on the first scheduler's interval.
  ASSERT_GE(startedAt.size(), spawnedAt.size() + 1) << "an idle swimmer started drowning too";
  std::vector<double> idle;
  for (double t : startedAt) {
    bool spawned = false;
    // A start at the same instant as a spawn belongs to that new swimmer. With starts at 10, 25
    // and 30 and a spawn at 25, the idle list is 10 and 30, a gap of 20.
    for (double s : spawnedAt) spawned |= std::abs(s - t) < 1e-6;
    if (!spawned) idle.push_back(t);
  }
  ASSERT_FALSE(idle.empty());
  EXPECT_GE(idle.front(), settings->DrowningIntervals(zone) - 0.05);
  for (size_t i = 1; i < idle.size(); ++i) EXPECT_GE(idle[i] - idle[i - 1], settings->DrowningIntervals(zone) - 0.05);
}

TEST_F(DrowningSchedulers, AtTheCapAndDuringASharkAttackNeitherTimerAdvances) {
  Run(3);
  manager->sharkAttackActive = true;
  // Both timers are copied after the flag is set and before another frame runs, so exact equality
  // later means that they stood still.
  const float first = manager->elapsedTimeSinceLastDrowning;
  const float second = manager->elapsedTimeSinceLastSpawnedDrowning;
  const size_t started = startedAt.size();
  Run(60);
  EXPECT_EQ(manager->elapsedTimeSinceLastDrowning, first);
  EXPECT_EQ(manager->elapsedTimeSinceLastSpawnedDrowning, second);
  EXPECT_EQ(startedAt.size(), started) << "nobody starts drowning while a shark attack is under way";

  manager->sharkAttackActive = false;
  Run(240);
  // Must hold before the timers are copied again: below the cap they would have reason to run.
  ASSERT_EQ(manager->ActiveCount(), manager->TroubleCap());
  const float atCapFirst = manager->elapsedTimeSinceLastDrowning;
  const float atCapSecond = manager->elapsedTimeSinceLastSpawnedDrowning;
  Run(30);
  EXPECT_EQ(manager->elapsedTimeSinceLastDrowning, atCapFirst);
  EXPECT_EQ(manager->elapsedTimeSinceLastSpawnedDrowning, atCapSecond);
}

TEST_F(DrowningSchedulers, ASwimmerMadeToDrownIsDrownedAfterItsDrowningTime) {
  // Wait for someone to be swimming, then drown them by hand and watch the published states.
  NPCController* swimmer = nullptr;
  // Looks for up to 7200 frames, two minutes of play, and stops at the first one found.
  for (int i = 0; i < 60 * 120 && !swimmer; ++i) {
    Step();
    std::vector<NPCController*> npcs;
    scene().FindObjectsOfType(npcs);
    for (auto* npc : npcs)
      if (!npc->onGround && npc->NpcCurrentState() != NPCState::Drowning &&
          npc->NpcCurrentState() != NPCState::Drowned) {
        swimmer = npc;
        break;
      }
  }
  ASSERT_NE(swimmer, nullptr);
  manager->randomNPCCanDrown = manager->newRandomNPCCanDrown = false;
  std::vector<NPCState> published;
  // Subscribed before StartDrowning, so the change to Drowning is recorded as well.
  auto sub = swimmer->OnThisNPCStateChanged.Subscribe([&](NPCState s) { published.push_back(s); });
  swimmer->StartDrowning(NPCController::DrowingSource::Default);
  Step();
  EXPECT_EQ(swimmer->NpcCurrentState(), NPCState::Drowning);
  // Looks half a second before and half a second after the limit: for a drowning time of 10 s, at
  // about 9.5 and 10.5.
  StepSeconds(swimmer->NpcData().drowningTime - 0.5);
  EXPECT_EQ(swimmer->NpcCurrentState(), NPCState::Drowning);
  StepSeconds(1.0);
  EXPECT_EQ(swimmer->NpcCurrentState(), NPCState::Drowned);
  EXPECT_EQ(published, (std::vector<NPCState>{NPCState::Drowning, NPCState::Drowned}));
}

}  // namespace
}  // namespace tw
