#include <gtest/gtest.h>

#include "buildings/MapManager.h"
#include "buildings/KeepInsideArea.h"
#include "lifeguard/PlayerUserInputController.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/input/Input.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

// Drives the stick like a finger: press, then hold a drag straight up the screen (to the sea).
class LifeguardOnTheBeach : public testing::BeachFixture {
 protected:
  void SetUp() override {
    LoadBeach();
    Step(2);
    lifeguard = scene().FindWithTag("Player");
    ASSERT_NE(lifeguard, nullptr);
    speed = lifeguard->GetComponent<SpeedParameter>();
    input = lifeguard->GetComponent<PlayerUserInputController>();
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(input, nullptr);
  }
  void HoldStick(Vec2 direction) {
    const Vec2 start{270, 300};
    Input::Get().SetPointer(true, start);
    Step();
    Input::Get().SetPointer(true, start + direction * (input->maxTouchDistance * 2));
  }
  // Average speed over the horizontal plane while `inZone` holds, over at most `maxSteps` steps.
  template <class Zone>
  float MeasureSpeed(Zone inZone, int maxSteps, int& stepsMeasured) {
    stepsMeasured = 0;
    float travelled = 0;
    for (int i = 0; i < maxSteps; ++i) {
      const Vec3 before = lifeguard->transform().Position();
      const bool was = inZone();
      StepPhysics();
      if (was && inZone()) {
        travelled += Vec2::Distance(before.XZ(), lifeguard->transform().Position().XZ());
        ++stepsMeasured;
      } else if (stepsMeasured > 0) {
        break;
      }
    }
    return stepsMeasured ? travelled / (stepsMeasured * 0.02f) : 0;
  }

  GameObject* lifeguard = nullptr;
  SpeedParameter* speed = nullptr;
  PlayerUserInputController* input = nullptr;
};

TEST_F(LifeguardOnTheBeach, RunsOnSandSlowsInShallowsSwimsInTheSea) {
  HoldStick({0, 1});
  // Let the turn settle so no sharp-turn slowdown is measured.
  StepPhysics(10);
  int landSteps = 0, shallowSteps = 0, swimSteps = 0;
  const float land = MeasureSpeed([&] { return !speed->Water && !speed->SemiWater; }, 400, landSteps);
  const float shallow = MeasureSpeed([&] { return speed->SemiWater; }, 800, shallowSteps);
  const float swim = MeasureSpeed([&] { return speed->Water; }, 300, swimSteps);
  ASSERT_GT(landSteps, 5);
  ASSERT_GT(shallowSteps, 5) << "the beach must have a strip of shallow water";
  ASSERT_GT(swimSteps, 5);
  // Base speed 12 at run and swim level 0; half in the shallows, 0.8 while swimming.
  EXPECT_NEAR(land, 12.0f, 0.3f);
  EXPECT_NEAR(shallow, 6.0f, 0.3f);
  EXPECT_NEAR(swim, 9.6f, 0.3f);
  EXPECT_GT(lifeguard->transform().Position().z, 10.0f) << "it swam out to sea";
}

TEST_F(LifeguardOnTheBeach, StandsStillWhenTheFingerLifts) {
  HoldStick({1, 0});
  StepPhysics(30);
  Input::Get().SetPointer(false, {270, 300});
  Step();
  const Vec3 stopped = lifeguard->transform().Position();
  StepSeconds(1.0);
  EXPECT_LT(Vec2::Distance(stopped.XZ(), lifeguard->transform().Position().XZ()), 1e-3f);
}

TEST_F(LifeguardOnTheBeach, RunsOffTheIslandIntoTheSeaAndStopsAtTheRope) {
  // 30 s of running south covers far more than the way over the sand and through the sea beyond.
  const KeepInsideArea* bounds = lifeguard->GetComponent<KeepInsideArea>();
  ASSERT_NE(bounds, nullptr);
  HoldStick({0, -1});
  StepSeconds(30);
  const Vec3 p = lifeguard->transform().Position();
  EXPECT_NEAR(p.z, bounds->min.y, 0.01f) << "it stops at the rope of floats";
  EXPECT_TRUE(speed->Water) << "the island ends in the sea, so the limit is met swimming";
  EXPECT_TRUE(input->IsActive()) << "still steering: the edge held it, not a lifted finger";
}

TEST_F(LifeguardOnTheBeach, CannotEnterAClosedZoneUntilItOpens) {
  // Zone 1 lies east of the start; its border on the sand is at x = 50 (widened by the gap).
  const KeepInsideArea* bounds = lifeguard->GetComponent<KeepInsideArea>();
  ASSERT_NE(bounds, nullptr);
  ASSERT_FALSE(bounds->blockers.empty());
  HoldStick({1, 0});
  StepSeconds(10);
  const float stoppedAt = lifeguard->transform().Position().x;
  EXPECT_LT(stoppedAt, 50.0f) << "held at the closed zone's border";
  EXPECT_GT(stoppedAt, 45.0f) << "it ran up to the border, not short of it";
  EXPECT_TRUE(input->IsActive());

  MapManager::Instance()->OpenNextClosedZone();
  StepSeconds(3);
  EXPECT_GT(lifeguard->transform().Position().x, 60.0f) << "an open zone is walked into";
}

}  // namespace
}  // namespace tw
