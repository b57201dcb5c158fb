// The running beach allocates nothing per frame: pools for what repeats, reserved lists, no
// per-frame strings. Instantiating a template (a new holiday-maker) allocates by its nature and
// is rare; such frames are told apart by the scene's object count, every other frame must be clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "app/RunHash.h"
#include "lifeguard/AgentInWaterController.h"
#include "platform/input/Input.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class SteadyBeach : public testing::BeachFixture {};

TEST_F(SteadyBeach, TheRunningBeachAllocatesNothingPerFrameWhileTheAutopilotSwims) {
  // The first swimmer drowns at once, so the autopilot swims out to it; it drowns there later.
  LoadBeach(/*drownTest=*/true);
  app::InputDriver driver(engine());
  driver.UseAutopilot();
  // The first frames wake and start everything.
  Step(30);
  GameObject* lifeguard = scene().FindWithTag("Player");
  ASSERT_NE(lifeguard, nullptr);
  auto* water = lifeguard->GetComponent<AgentInWaterController>();
  ASSERT_NE(water, nullptr);

  constexpr int kFrames = 60 * 40;
  std::vector<std::string> dirty;
  dirty.reserve(kFrames);
  int spawnFrames = 0, framesSwimming = 0;
  for (int i = 0; i < kFrames; ++i) {
    const size_t objects = scene().Objects().size();
    const bool wasInWater = water->WaterState();
    const Vec3 before = lifeguard->transform().Position();
    const long allocations = testing::AllocationCount();
    Step();
    const long made = testing::AllocationCount() - allocations;
    if (scene().Objects().size() > objects) {
      ++spawnFrames;
    } else if (made != 0) {
      dirty.push_back("frame " + std::to_string(engine().time().FrameCount()) + ": " + std::to_string(made));
    }
    if (wasInWater && water->WaterState() && lifeguard->transform().Position() != before) ++framesSwimming;
  }
  EXPECT_TRUE(dirty.empty()) << dirty.size() << " frames allocated, the first: " << dirty.front();
  EXPECT_LE(spawnFrames, 5) << "objects are made from templates now and then, not every few frames";
  EXPECT_GE(framesSwimming, 60) << "the autopilot swam, so the water path ran";

  // The run's fingerprint can be taken every frame without disturbing this count.
  const long beforeHash = testing::AllocationCount();
  app::HashRun(engine());
  EXPECT_EQ(testing::AllocationCount(), beforeHash);
}

}  // namespace
}  // namespace tw
