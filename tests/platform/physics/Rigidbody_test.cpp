#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/engine/EngineTest.h"

namespace tw::testing {
namespace {

// A sloped beach: height = 0.2 x + 0.1 z over x, z in [-20, 20].
class RigidbodyTest : public EngineTest {
 protected:
  RigidbodyTest() {
    GameObject& g = scene().CreateObject("ground");
    ground = &g.AddComponent<GroundHeightfield>();
    ground->origin = {-20, 0, -20};
    ground->cellSize = 40;
    ground->SetHeights(2, 2, {-6, 2, -2, 6});
  }
  // A lifeguard-sized body: an upright capsule 2 high with its pivot in the middle.
  Rigidbody& Body(Vec3 at, bool useGravity, bool kinematic) {
    GameObject& o = scene().CreateObject("body");
    o.transform().SetPosition(at);
    o.AddComponent<CapsuleCollider>(0.5f, 2.0f, 1);
    auto& b = o.AddComponent<Rigidbody>();
    b.useGravity = useGravity;
    b.isKinematic = kinematic;
    return b;
  }
  GroundHeightfield* ground = nullptr;
};

struct BodyCase {
  const char* name;
  bool useGravity;
  bool kinematic;
  float startY;
  float endY;
  bool grounded;
};

class RigidbodyCasesTest : public RigidbodyTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(RigidbodyCasesTest, AfterThreeSeconds) {
  const auto& c = GetParam();
  Rigidbody& b = Body({3, c.startY, 2}, c.useGravity, c.kinematic);
  StepPhysics(150);
  Vec3 p = b.transform().Position();
  EXPECT_NEAR(p.y, c.endY, 1e-3f) << c.name;
  EXPECT_NEAR(p.x, 3, 1e-5f);
  EXPECT_NEAR(p.z, 2, 1e-5f);
  EXPECT_EQ(b.IsGrounded(), c.grounded) << c.name;
  if (!c.kinematic) {
    EXPECT_GE(b.velocity.y, 0.0f) << c.name;
  }
}

// Resting means the capsule's bottom (pivot - 1) on the surface (0.8): pivot at 1.8.
INSTANTIATE_TEST_SUITE_P(Bodies, RigidbodyCasesTest,
                         ::testing::Values(BodyCase{"falls_and_rests", true, false, 10, 1.8f, true},
                                           BodyCase{"floats_without_gravity", false, false, 10, 10, false},
                                           BodyCase{"kinematic_stays", true, true, 10, 10, false},
                                           BodyCase{"lifted_out_without_gravity", false, false, -3, 1.8f, true},
                                           BodyCase{"kinematic_may_sink", false, true, -3, -3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, FreeFallFollowsGravityUntilTheGround) {
  Rigidbody& b = Body({3, 100, 2}, true, false);
  StepPhysics(50);  // one second
  EXPECT_NEAR(b.transform().Position().y, 100 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(b.velocity.y, -9.81f, 1e-3f);
  EXPECT_FALSE(b.IsGrounded());
  b.useGravity = false;  // switched off mid-air: keeps its speed
  StepPhysics(10);
  EXPECT_NEAR(b.velocity.y, -9.81f, 1e-3f);
}

TEST_F(RigidbodyTest, WalkedUpAndDownTheSlopeItStaysOnTheSurface) {
  // Moved directly through its Transform each step, as the lifeguard is.
  Rigidbody& b = Body({-10, 0, 0}, true, false);
  StepPhysics(60);
  for (int i = 0; i < 100; ++i) {
    Vec3 p = b.transform().Position();
    b.transform().SetPosition({p.x + 0.2f, p.y, p.z});
    StepPhysics();
    EXPECT_NEAR(b.transform().Position().y, ground->HeightAt(p.x + 0.2f, 0) + 1, 1e-3f) << i;
  }
  // Going downhill it drops back onto the surface within a few steps.
  for (int i = 0; i < 50; ++i) {
    Vec3 p = b.transform().Position();
    b.transform().SetPosition({p.x - 0.05f, p.y, p.z});
    StepPhysics();
  }
  EXPECT_NEAR(b.transform().Position().y, ground->HeightAt(b.transform().Position().x, 0) + 1, 0.05f);
}

TEST_F(RigidbodyTest, ABodyRestsOnItsSolidCollidersOnly) {
  // A trigger does not hold it up; with no solid collider it rests on its pivot.
  GameObject& o = scene().CreateObject("ghost");
  o.transform().SetPosition({3, 5, 2});
  o.AddComponent<SphereCollider>(2.0f).isTrigger = true;
  o.AddComponent<Rigidbody>();
  StepPhysics(100);
  EXPECT_NEAR(o.transform().Position().y, 0.8f, 1e-3f);
}

}  // namespace
}  // namespace tw::testing
