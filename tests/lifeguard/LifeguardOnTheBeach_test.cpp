#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundHeightfield.h"
#include "tests/lifeguard/LifeguardFixture.h"

namespace tw::testing {
namespace {

// The whole walk with a real body: down the beach into the sea, a swim, and back out. The shore
// falls from 1 at x = 0 to -5 at x = 60; the lifeguard's pivot is at the bottom of its capsule.
class LifeguardOnTheBeachTest : public LifeguardTest {
 protected:
  LifeguardOnTheBeachTest() {
    auto& ground = scene().CreateObject("Ground").AddComponent<GroundHeightfield>();
    ground.origin = {0, 0, -30};
    ground.cellSize = 60;
    ground.SetHeights(2, 2, {1, -5, 1, -5});
    lifeguard->AddComponent<CapsuleCollider>(0.5f, 2.0f).center = {0, 1, 0};
    body->isKinematic = false;
    lifeguard->transform().SetPosition({2, 3, 0});
    StepPhysics(50);  // drops onto the sand
  }
  void Steer(Vec2 screenDirection, int steps) {
    Drag({270, 480}, Vec2{270, 480} + screenDirection * 100);
    StepPhysics(steps);
    Lift();
    StepPhysics(2);
  }
};

TEST_F(LifeguardOnTheBeachTest, SwimsAtTheSurfaceAndWalksBackOut) {
  EXPECT_NEAR(lifeguard->transform().Position().y, 0.8f, 1e-3f);
  EXPECT_FALSE(speed->Water);

  Steer({1, 0}, 150);  // three seconds seaward, well past the water line at x = 15
  const Vec3 out = lifeguard->transform().Position();
  EXPECT_GT(out.x, 25);
  EXPECT_TRUE(speed->Water);
  EXPECT_FALSE(body->useGravity);
  // Floating at the swim height, not sinking toward the sea floor below.
  EXPECT_GT(out.y, -0.5f - 0.3f);
  EXPECT_LE(out.y, -0.5f);
  StepPhysics(100);
  EXPECT_NEAR(lifeguard->transform().Position().y, out.y, 1e-4f);

  // Back up the beach until well ashore.
  Drag({270, 480}, {170, 480});
  for (int i = 0; i < 500 && lifeguard->transform().Position().x > 8; ++i) StepPhysics();
  Lift();
  StepPhysics(20);
  EXPECT_LT(lifeguard->transform().Position().x, 8);
  EXPECT_GT(lifeguard->transform().Position().x, 6);
  EXPECT_FALSE(speed->Water);
  EXPECT_TRUE(body->useGravity);
  EXPECT_NEAR(lifeguard->transform().Position().y, 1 - 0.1f * lifeguard->transform().Position().x, 0.05f);
}

}  // namespace
}  // namespace tw::testing
