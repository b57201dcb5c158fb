// The stress beach (1000 holiday-makers) played by the autopilot for a long stretch of game time:
// nobody is lost, nobody leaves the island or the mesh's reach, the schedulers keep to their cap
// and nothing is logged as an error. Release builds play the full ten minutes; debug builds,
// several times slower in the game's own code, play two so that the suite stays quick.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunSummary.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/navigation/NavMeshWorld.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

#ifdef NDEBUG
constexpr int kSoakSeconds = 600;
#else
constexpr int kSoakSeconds = 120;
#endif

class StressBeachSoak : public testing::BeachFixture {};

TEST_F(StressBeachSoak, TheAutopilotPlaysTheCrowdedBeachWithoutLosingAnyone) {
  LoadBeach(/*drownTest=*/false, "stress_beach.json");
  app::Autopilot pilot;
  auto driver = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  app::RunSummary summary(engine());
  std::vector<NPCController*> npcs;
  size_t fewest = SIZE_MAX;
  int mostInTrouble = 0;
  for (int second = 0; second < kSoakSeconds; ++second) {
    Step(60);
    NPCManager* manager = NPCManager::Instance();
    ASSERT_NE(manager, nullptr);
    mostInTrouble = std::max(mostInTrouble, manager->ActiveCount());
    ASSERT_LE(manager->ActiveCount(), PlayerParametersContainer::CurrentCapacity() + 1) << "at " << second << " s";
    if (second % 10 != 9) continue;
    npcs.clear();
    scene().FindObjectsOfType(npcs);
    fewest = std::min(fewest, npcs.size());
    for (const NPCController* npc : npcs) {
      const Vec3 p = npc->transform().Position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << npc->gameObject().Name();
      ASSERT_TRUE(std::fabs(p.x) < 125 && std::fabs(p.z) < 125) << npc->gameObject().Name() << " at " << ToString(p);
    }
  }
  EXPECT_GE(fewest, 1000u) << "every holiday-maker placed stays on the beach";
  const auto& c = summary.GetCounts();
  EXPECT_GE(c.holidayMakersSeen, 1000);
  // Everyone sets off at once, then rests ten to twenty seconds at each end of a trip.
  EXPECT_GT(c.tripsToSea + c.tripsToBeach, 1000 + 2 * kSoakSeconds) << "the crowd keeps walking";
  EXPECT_GT(c.tripsToBeach, 250);
  EXPECT_GT(c.secondsInState[static_cast<int>(NPCState::Idle)], 0.0);
  EXPECT_GE(c.drowningsStarted, 1);
  EXPECT_GE(NavMeshWorld::Current()->CrowdCapacity(), NavMeshWorld::Current()->AgentCount());
  for (const LogLine& line : log().Captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace tw
