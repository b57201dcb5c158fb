// The running beach allocates nothing per frame: pools for what repeats, reserved lists, no
// per-frame strings. Instantiating a template (a new holiday-maker) allocates by its nature and
// is rare; such frames are told apart by the scene's object count. So is the first write of a
// preference key (the first payout of a saved game, the first coin in the wallet): the saved game
// grows once, told apart by the store's key count. Every other frame must be clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "app/RunHash.h"
#include "lifeguard/AgentInWaterController.h"
#include "platform/input/Input.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/ShopUI.h"
#include "progression/SpeedUpBoosterUI.h"
#include "rescue/DrownedStackController.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/e2e/BeachFixture.h"
#include "tutorial/TutorialNPCSaver.h"
#include "tutorial/TutorialRouteController.h"

namespace tw {
namespace {

class SteadyBeach : public testing::BeachFixture {
 protected:
  // The fixture's copy of every log line is the test's own allocation, not the game's (a
  // vibration writes a debug line).
  SteadyBeach() { log().StopCapture(); }
};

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

  auto* prefs = dynamic_cast<MemoryPreferenceStore*>(&PlayerPrefs::Store());
  ASSERT_NE(prefs, nullptr) << "the test engine keeps its preferences in memory";

  constexpr int kFrames = 60 * 40;
  std::vector<std::string> dirty;
  dirty.reserve(kFrames);
  int spawnFrames = 0, newKeyFrames = 0, framesSwimming = 0;
  for (int i = 0; i < kFrames; ++i) {
    const size_t objects = scene().Objects().size();
    const size_t keys = prefs->Size();
    const bool wasInWater = water->WaterState();
    const Vec3 before = lifeguard->transform().Position();
    const long allocations = testing::AllocationCount();
    Step();
    const long made = testing::AllocationCount() - allocations;
    if (scene().Objects().size() > objects) {
      ++spawnFrames;
    } else if (prefs->Size() > keys) {
      ++newKeyFrames;
    } else if (made != 0) {
      dirty.push_back("frame " + std::to_string(engine().time().FrameCount()) + ": " + std::to_string(made));
    }
    if (wasInWater && water->WaterState() && lifeguard->transform().Position() != before) ++framesSwimming;
  }
  EXPECT_TRUE(dirty.empty()) << dirty.size() << " frames allocated, the first: " << dirty.front();
  EXPECT_LE(spawnFrames, 5) << "objects are made from templates now and then, not every few frames";
  EXPECT_LE(newKeyFrames, 5) << "preference keys are new once per saved game, not every few frames";
  EXPECT_GE(framesSwimming, 60) << "the autopilot swam, so the water path ran";

  // The run's fingerprint can be taken every frame without disturbing this count.
  const long beforeHash = testing::AllocationCount();
  app::HashRun(engine());
  EXPECT_EQ(testing::AllocationCount(), beforeHash);
}

// A new player's beach: the tutorial's route follows the lifeguard to the watchtower every frame,
// and the shore guide searches the shore every physics step once a swimmer is on the chain.
TEST_F(SteadyBeach, TheTutorialsRouteAndShoreGuideAllocateNothingPerFrame) {
  LoadBeachAsNewPlayer();
  app::InputDriver driver(engine());
  driver.UseAutopilot();
  Step(30);
  ASSERT_NE(TutorialRouteController::Instance(), nullptr);
  ASSERT_NE(TutorialRouteController::Instance()->Target(), nullptr) << "the route to the watchtower is up";
  GameObject* lifeguard = scene().FindWithTag("Player");
  ASSERT_NE(lifeguard, nullptr);
  auto* guide = lifeguard->GetComponent<TutorialNPCSaver>();
  ASSERT_NE(guide, nullptr);
  auto* prefs = dynamic_cast<MemoryPreferenceStore*>(&PlayerPrefs::Store());
  ASSERT_NE(prefs, nullptr);

  auto countDirtyFrames = [&](int frames) {
    std::vector<std::string> dirty;
    dirty.reserve(frames);
    for (int i = 0; i < frames; ++i) {
      const size_t objects = scene().Objects().size();
      const size_t keys = prefs->Size();
      const long allocations = testing::AllocationCount();
      Step();
      const long made = testing::AllocationCount() - allocations;
      if (made != 0 && scene().Objects().size() == objects && prefs->Size() == keys)
        dirty.push_back("frame " + std::to_string(engine().time().FrameCount()) + ": " + std::to_string(made));
    }
    return dirty;
  };
  std::vector<std::string> dirty = countDirtyFrames(600);
  EXPECT_TRUE(dirty.empty()) << dirty.size() << " frames allocated, the first: " << dirty.front();

  // The guide as after a pick-up, with the lifeguard held out in the water.
  guide->StartTutorial();
  DrownedStackController::OnDrownedCountChanged.Raise(1);
  ASSERT_TRUE(guide->Enabled());
  Step(2);
  int framesGuiding = 0;
  dirty.clear();
  for (int i = 0; i < 120; ++i) {
    lifeguard->transform().SetPosition({0, -0.5f, 30});
    const long allocations = testing::AllocationCount();
    Step();
    if (testing::AllocationCount() != allocations) dirty.push_back(std::to_string(i));
    framesGuiding += guide->Enabled();
  }
  EXPECT_GT(framesGuiding, 60) << "the guide ran";
  EXPECT_TRUE(dirty.empty()) << dirty.size() << " frames allocated, the first at " << dirty.front();
}

// A booster running with its button counting down and filling, then the shop open over the paused
// beach: every frame of both is clean once they have started.
TEST_F(SteadyBeach, ARunningBoosterAndTheOpenShopAllocateNothingPerFrame) {
  LoadBeach();
  Step(30);
  auto* button = scene().FindObjectOfType<SpeedUpBoosterUI>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->GetButton()->Click());
  ASSERT_TRUE(PlayerSpeedUpBooster::Instance()->IsActive());
  Step(2);
  auto* prefs = dynamic_cast<MemoryPreferenceStore*>(&PlayerPrefs::Store());
  ASSERT_NE(prefs, nullptr);
  // Frames that allocate, beyond those that make an object or a first preference key.
  auto cleanFrames = [&](int frames) {
    int dirty = 0;
    for (int i = 0; i < frames; ++i) {
      const size_t objects = scene().Objects().size();
      const size_t keys = prefs->Size();
      const long allocations = testing::AllocationCount();
      Step();
      const bool made = testing::AllocationCount() != allocations;
      if (made && scene().Objects().size() == objects && prefs->Size() == keys) {
        ++dirty;
        ADD_FAILURE() << "frame " << engine().time().FrameCount() << " allocated "
                      << testing::AllocationCount() - allocations;
      }
    }
    return dirty;
  };
  EXPECT_EQ(cleanFrames(120), 0) << "frames of the countdown allocated";
  ShopUI* shop = ShopUI::Instance();
  ASSERT_NE(shop, nullptr);
  shop->ShowShop();
  StepSeconds(2.2);  // the game pauses under the shop
  EXPECT_EQ(cleanFrames(120), 0) << "frames with the shop open allocated";
}

}  // namespace
}  // namespace tw
