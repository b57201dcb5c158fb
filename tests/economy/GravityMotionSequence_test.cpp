#include <gtest/gtest.h>

#include <cmath>

#include "core/GameLayers.h"
#include "economy/GravityMotionSequence.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/engine/FlatGround.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

// Frames of 1/64 s add up exactly, so flight progress can be compared without slack.
constexpr double kFrame = 1.0 / 64.0;

class GravityMotionTest : public testing::GameTest {
 protected:
  GravityMotionSequence& MakeThrown(Vec3 at, bool withTrigger = false) {
    GravityMotionSequence* g = nullptr;
    scene().Assemble([&] {
      auto& o = scene().CreateObject("Thrown");
      o.transform().SetPosition(at);
      if (withTrigger) {
        auto& sphere = o.AddComponent<SphereCollider>(0.5f);
        sphere.isTrigger = true;
      }
      g = &o.AddComponent<GravityMotionSequence>();
      g->_minTime = 0.5f;
      g->_maxTime = 1.0f;
      g->_minDistance = 5.0f;
      g->_maxDistance = 10.0f;
      g->_maxYPoint = 2.0f;
      g->curveY = AnimationCurve::Linear(0, 1, 1, 0.25f);
      g->_mask = LayerMask::Bit(Layers::Default) | LayerMask::Bit(Layers::Ground);
    });
    ended = 0;
    endedSub = g->_sequenceEnded.Subscribe([this] { ++ended; });
    return *g;
  }
  GameObject& MakeBox(Vec3 center, Vec3 size, int layer) { return testing::MakeSolidBox(scene(), center, size, layer); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine().Frame(kFrame);
  }

  int ended = 0;
  Subscription endedSub;
};

TEST_F(GravityMotionTest, FlightTimeFollowsTheThrowLengthBetweenTheDistanceBounds) {
  struct Case {
    float length;
    float time;
  };
  const Case cases[] = {{0, 0.5f}, {3, 0.5f}, {5, 0.5f}, {7.5f, 0.75f}, {10, 1.0f}, {14, 1.0f}};
  auto& g = MakeThrown({1, 0, 2});
  for (const Case& c : cases) {
    g.SetVector({0, 0, c.length});
    EXPECT_FLOAT_EQ(g.FlyingTime(), c.time) << "length " << c.length;
    EXPECT_EQ(g.Target(), (Vec3{1, 0, 2 + c.length})) << "no ground: the target stays where it was aimed";
  }
  EXPECT_FALSE(g.Enabled()) << "a thrown object waits disabled until the caller enables it";
}

TEST_F(GravityMotionTest, TargetIsDroppedOntoTheGroundUnderIt) {
  MakeBox({0, -0.5f, 6}, {4, 1, 4}, Layers::Ground);
  auto& g = MakeThrown({0, 1, 0});
  g.SetVector({0, -0.5f, 6});
  EXPECT_NEAR(g.Target().y, 0.0f, 1e-4f) << "the ray from 9 above finds the ground top";
  EXPECT_EQ(g.Source(), (Vec3{0, 1, 0}));
  g.SetVector({0, 3, 6});
  EXPECT_NEAR(g.Target().y, 4.0f, 1e-4f) << "the ray reaches only 1 below the aimed point";
}

TEST_F(GravityMotionTest, FlightArcsTumblesOnceAndEndsAtFullTimeRestoringTheRotation) {
  auto& g = MakeThrown({0, 0, 0});
  const Quat start = Quat::AngleAxis(30, Vec3::Up());
  g.transform().SetRotation(start);
  g._minTime = g._maxTime = 0.5f;
  g.SetVector({6, 0, 0});  // 32 frames
  g.SetEnabled(true);
  Frame();  // Start, then the first step at t = 0
  EXPECT_NEAR(g.transform().Position().y, 2.0f, 1e-5f) << "curveY(0) x _maxYPoint, an absolute height";

  Frame(15);  // the step at t = 15/32 ran last
  const float t = 15.0f / 32.0f;
  const Vec3 p = g.transform().Position();
  EXPECT_NEAR(p.x, 6 * t, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
  EXPECT_NEAR(p.y, g.curveY.Evaluate(t) * 2.0f, 1e-4f);
  const Quat expected = start * Quat::AngleAxis(t * 360, Vec3::Left());
  EXPECT_NEAR(Quat::Angle(g.transform().Rotation(), expected), 0, 0.05f) << "a turn about its own left axis";
  EXPECT_NEAR(Quat::Angle(g.transform().Rotation(), start), t * 360, 0.05f);

  Frame(16);  // t = 31/32
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(g.Enabled());
  Frame();  // t = 1
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(g.Enabled());
  EXPECT_NEAR(g.transform().Position().x, 6, 1e-4f);
  EXPECT_NEAR(Quat::Angle(g.transform().Rotation(), start), 0, 0.05f);
  Frame(5);
  EXPECT_EQ(ended, 1) << "a disabled flight stays still";
}

TEST_F(GravityMotionTest, LandingOnARaisedTerraceLiftsTheObjectAtHalfTimeAndEndsTheNextFrame) {
  MakeBox({0, 1.5f, 6}, {4, 3, 4}, Layers::Ground);  // top at 3, above the arc's end of 0.5
  auto& g = MakeThrown({0, 0, 0});
  g._minTime = g._maxTime = 0.5f;
  g.curveY = AnimationCurve::Constant(0, 1, 0.5f);  // a flat arc at height 1
  g.SetVector({0, 0, 6});
  EXPECT_NEAR(g.Target().y, 3.0f, 1e-4f);
  g.SetEnabled(true);

  Frame(16);  // t = 15/32: not yet half way
  EXPECT_NEAR(g.transform().Position().y, 1.0f, 1e-5f);
  Frame();  // t = 1/2
  EXPECT_NEAR(g.transform().Position().y, 3.0f, 1e-5f) << "stepped up onto the terrace";
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(g.Enabled());
  Frame();
  EXPECT_EQ(ended, 1) << "the lift counts as the whole flight";
  EXPECT_FALSE(g.Enabled());
  // That last step runs past the end of the flight: its progress is held at the landing point
  // and the terrace lift applies once more.
  const Vec3 p = g.transform().Position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.z, 6, 1e-4f);
  EXPECT_NEAR(p.y, 3, 1e-4f);
}

TEST_F(GravityMotionTest, ArcHeightIsTheCurveAloneNotAddedToTheStartHeight) {
  auto& g = MakeThrown({0, 4, 0});
  g.SetVector({0, 0, 6});
  g.SetEnabled(true);
  Frame();
  EXPECT_NEAR(g.transform().Position().y, 2.0f, 1e-5f) << "curveY(0) x _maxYPoint, wherever the throw began";
}

TEST_F(GravityMotionTest, DegenerateBoundsStillGiveAFiniteFlight) {
  // Equal distance bounds: the flight time jumps from the shortest to the longest at the bound.
  struct Case {
    float length;
    float time;
  };
  const Case cases[] = {{0, 0.5f}, {4.9f, 0.5f}, {5, 1.0f}, {8, 1.0f}};
  auto& g = MakeThrown({0, 0, 0});
  g._minDistance = g._maxDistance = 5;
  for (const Case& c : cases) {
    g.SetVector({c.length, 0, 0});
    EXPECT_FLOAT_EQ(g.FlyingTime(), c.time) << "length " << c.length;
  }

  // No flight time at all: the throw ends in its first frame, at the landing point.
  g._minTime = g._maxTime = 0;
  g.SetVector({6, 0, 0});
  ASSERT_FLOAT_EQ(g.FlyingTime(), 0);
  g.SetEnabled(true);
  Frame();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(g.Enabled());
  const Vec3 p = g.transform().Position();
  EXPECT_NEAR(p.x, 6, 1e-4f);
  EXPECT_NEAR(p.y, 0.5f, 1e-4f) << "the curve's end value";
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(GravityMotionTest, AGroundContactEndsOnlyTheFlightItHappensIn) {
  scene().Assemble([&] { testing::AddFlatHeightfield(scene(), "Ground", 20, 10); });
  auto& g = MakeThrown({0, 0, 0}, /*withTrigger=*/true);
  g.curveY = AnimationCurve::Linear(0, 2, 1, -1);  // from 4 high to below the sand
  g._minTime = g._maxTime = 1.0f;
  const Quat start = g.transform().Rotation();
  g.SetVector({0, 0, 6});
  g.SetEnabled(true);
  int frames = 0;
  while (ended == 0 && frames < 100) {
    Frame();
    ++frames;
  }
  ASSERT_EQ(ended, 1);
  EXPECT_TRUE(g.IsOnTerrain());
  EXPECT_LT(frames, 64) << "the ground contact cut the flight short";
  EXPECT_LT(Quat::Angle(g.transform().Rotation(), start), 0.01f) << "it lies as it started, not half tumbled";

  // Thrown again (a swimmer rescued a second time): the old contact is forgotten.
  g.transform().SetPosition({0, 5, 0});
  g.SetVector({0, 0, 6});
  g.SetEnabled(true);
  Frame();
  EXPECT_EQ(ended, 1) << "the second flight did not end at its start";
  EXPECT_TRUE(g.Enabled());
  frames = 0;
  while (ended == 1 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(ended, 2);
  EXPECT_GT(g.transform().Position().z, 3) << "it flew most of the way before the sand stopped it";
}

TEST_F(GravityMotionTest, TouchingTheGroundWhileSwitchedOffDoesNotCutTheFirstFlight) {
  // Set down on the sand before it was ever thrown (it starts disabled): the contact is heard,
  // but the throw that follows still flies.
  scene().Assemble([&] { testing::AddFlatHeightfield(scene(), "Ground", 20, 10); });
  auto& g = MakeThrown({0, 0.2f, 0}, /*withTrigger=*/true);
  ASSERT_FALSE(g.Enabled());
  Frame(3);
  EXPECT_TRUE(g.IsOnTerrain());
  g.SetVector({0, 0, 6});
  g.SetEnabled(true);
  Frame();
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(g.IsOnTerrain());
}

class LandingPointTest : public GravityMotionTest {
 protected:
  void SetUp() override {
    MakeBox({0, -0.5f, 0}, {20, 1, 20}, Layers::Ground);  // sand from -10 to 10, top at 0
  }
};

TEST_F(LandingPointTest, AcceptsOnlyOpenGroundInReach) {
  struct Case {
    const char* what;
    Vec3 offset;
    bool valid;
  };
  MakeBox({-5, 0.5f, 5}, {1, 1, 1}, Layers::Default);        // a crate lying on the sand
  MakeBox({0, 1.5f, -3}, {6, 3, 0.2f}, Layers::Default);     // a wall to the south
  MakeBox({5, 10.5f, 5}, {2, 1, 2}, Layers::Default);        // a canopy 10 to 11 above the sand
  MakeBox({0, 1.5f, 5.6f}, {2, 3, 0.2f}, Layers::Default);   // a wall half a unit past a landing point
  MakeBox({-7.1f, 1.5f, 0}, {0.2f, 3, 2}, Layers::Default);  // a wall two units past one
  auto& g = MakeThrown({0, 1, 0});
  const Case cases[] = {
      {"open sand", {5, 0, 0}, true},
      {"past the edge of the sand", {15, 0, 0}, false},
      {"on top of a crate", {-5, 0, 5}, false},
      {"behind a wall", {0, 0, -6}, false},
      // The downward ray starts 12 above the aimed point and ends 1 below it.
      {"under a canopy within 12 above", {5, 0, 5}, false},
      {"aimed more than 1 above the sand", {5, 0.5f, 0}, false},
      // The ray along the throw reaches 1 past the landing point and no further.
      {"a wall within 1 past the landing point", {0, 0, 5}, false},
      {"a wall further past the landing point", {-5, 0, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(g.IsValidTargetPos(c.offset), c.valid) << c.what;
}

TEST_F(LandingPointTest, SetByRotationAimsAtTheFirstValidTryAlongTheHeading) {
  auto& g = MakeThrown({0, 1, 0});
  Random expected = Random::Get();
  const float heading = expected.Range(80.0f, 100.0f);
  const float distance = expected.Range(5.0f, 10.0f);
  g.SetByRotation(90, 20);
  const Vec3 offset = Quat::AngleAxis(heading, Vec3::Up()) * Vec3::Forward() * distance;
  EXPECT_NEAR(g.Target().x, offset.x, 1e-4f);
  EXPECT_NEAR(g.Target().z, offset.z, 1e-4f);
  EXPECT_NEAR(g.Target().y, 0, 1e-4f);
  EXPECT_GT(g.Target().x, 4.0f) << "heading 90 is east";
  EXPECT_EQ(Random::Get().Range(0, 1 << 30), expected.Range(0, 1 << 30)) << "one try used";
}

TEST_F(GravityMotionTest, SetByRotationWithoutAnyValidTryFallsBackToTheSpotBelowAfterSixTries) {
  auto& g = MakeThrown({3, 1, 4});  // no ground anywhere
  Random expected = Random::Get();
  for (int i = 0; i < 6; ++i) {
    expected.Range(-45.0f, 45.0f);
    expected.Range(5.0f, 10.0f);
  }
  g.SetByRotation(0, 90);
  EXPECT_EQ(g.Target(), (Vec3{3, 1, 4}));
  EXPECT_FLOAT_EQ(g.FlyingTime(), 0.5f);
  EXPECT_EQ(Random::Get().Range(0, 1 << 30), expected.Range(0, 1 << 30)) << "all six tries are drawn";
}

TEST_F(GravityMotionTest, SetByRotationUsesAValidFifthTryButNeverTheSixth) {
  struct Case {
    int validTry;  // 0-based
    bool used;
  };
  const Case cases[] = {{4, true}, {5, false}};
  for (const Case& c : cases) {
    auto& g = MakeThrown({0, 1, 0});
    Random draws = Random::Get();
    Vec3 offsets[6];
    for (Vec3& o : offsets) {
      const float heading = draws.Range(-180.0f, 180.0f);
      const float distance = draws.Range(5.0f, 10.0f);
      o = Quat::AngleAxis(heading, Vec3::Up()) * Vec3::Forward() * distance;
    }
    const Vec3 spot = offsets[c.validTry];
    for (int i = 0; i < 6; ++i) {
      if (i == c.validTry) continue;
      ASSERT_GT(Vec3::Distance(offsets[i], spot), 1.0f) << "the seed puts two tries together";
    }
    // A small patch of sand under that one try only.
    GameObject& patch = MakeBox({spot.x, -0.5f, spot.z}, {0.5f, 1, 0.5f}, Layers::Ground);
    g.SetByRotation(0, 360);
    if (c.used) {
      EXPECT_NEAR(g.Target().x, spot.x, 1e-4f);
      EXPECT_NEAR(g.Target().z, spot.z, 1e-4f);
    } else {
      EXPECT_EQ(g.Target(), (Vec3{0, 1, 0})) << "falls back to the spot below even though the sixth try was valid";
      EXPECT_FLOAT_EQ(g.FlyingTime(), g._minTime);
    }
    Destroy(patch);
    Destroy(g.gameObject());
    Frame();
  }
}

}  // namespace
}  // namespace tw
