/*
 * Checks how a finger drag becomes stick direction and strength, and how those drive the
 * lifeguard's movement, the model's turning and the animator's "vertical" value. The pointer is
 * sampled each frame but the stick is worked out in the physics step, from the touch of the frame
 * before. Drag therefore leaves its end point unread, and the tests run a further step before they
 * look at a result. Several tests rely on this to take a starting position or angle after Drag and
 * measure exactly one step of motion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/lifeguard/LifeguardFixture.h"

namespace tw::testing {
namespace {

// Length of one physics step in seconds; distances and angles per step are rates multiplied by it.
constexpr float kStep = 0.02f;

// One drag in pixels with the expected result. Strength is the length divided by the maximum of
// 100 and capped at 1, with nothing at or below the minimum of 10. It is not rescaled from the
// minimum: 10.5 pixels give 0.105. The drag (-30, 40) is 50 long, giving 0.5 and the direction
// (-0.6, 0.8).
struct StickCase {
  const char* name;
  Vec2 drag;
  float strength;
  Vec2 direction;
};

class StickTest : public LifeguardTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, DragGivesDirectionAndStrength) {
  const auto& c = GetParam();
  Drag({200, 300}, Vec2{200, 300} + c.drag);
  StepPhysics();
  EXPECT_NEAR(input->Speed(), c.strength, 1e-5f);
  EXPECT_NEAR(input->Direction().x, c.direction.x, 1e-5f);
  EXPECT_NEAR(input->Direction().y, c.direction.y, 1e-5f);
  // A finger that is down counts as active even when the drag is too short to give any strength.
  EXPECT_TRUE(input->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Drags, StickTest,
                         ::testing::Values(StickCase{"exactly_min_gives_nothing", {10, 0}, 0, {0, 0}},
                                           StickCase{"just_past_min", {0, 10.5f}, 0.105f, {0, 1}},
                                           StickCase{"diagonal", {-30, 40}, 0.5f, {-0.6f, 0.8f}},
                                           StickCase{"exactly_max", {0, -100}, 1, {0, -1}},
                                           StickCase{"past_max_is_full", {250, 0}, 1, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeguardTest, TheTouchCentreStaysWhereTheFingerLanded) {
  Drag({100, 100}, {100, 150});
  // Measured from the landing point this is (60, 0), so straight along +x at 0.6. A centre that
  // trailed the finger would give a slanted direction.
  Input::Get().SetPointer(true, {160, 100});
  StepPhysics(2);
  EXPECT_EQ(input->StartTouchPos(), (Vec2{100, 100}));
  EXPECT_NEAR(input->Direction().x, 1, 1e-5f);
  EXPECT_NEAR(input->Speed(), 0.6f, 1e-5f);
  Lift();
  StepPhysics(2);
  EXPECT_FALSE(input->WasTouch());
  EXPECT_EQ(input->Speed(), 0);
  EXPECT_EQ(input->Direction(), Vec2{});
}

// Lifted and put down elsewhere between two frames: the pointer never reads "up", but the stick
// must centre on the new press, not steer from the old one.
TEST_F(LifeguardTest, AReleaseAndPressWithinOneFrameStartsANewTouch) {
  // Against the old centre the new press would be an offset of (200, 200), which is full strength;
  // a strength of 0 shows that the centre moved.
  Drag({100, 100}, {100, 150});
  Lift();
  Input::Get().SetPointer(true, {300, 300});
  StepPhysics(2);  // the stick reads the touch of the frame before
  EXPECT_EQ(input->StartTouchPos(), (Vec2{300, 300}));
  EXPECT_EQ(input->Speed(), 0);
  Input::Get().SetPointer(true, {330, 300});
  StepPhysics(2);
  EXPECT_NEAR(input->Direction().x, 1, 1e-5f);
  EXPECT_NEAR(input->Speed(), 0.3f, 1e-5f);
}

TEST_F(LifeguardTest, TheFingerIsFollowedEachFrameTheStickReadEachPhysicsStep) {
  // Paused: frames go on but no physics step runs.
  Time::Get().SetTimeScale(0);
  Input::Get().SetPointer(true, {100, 100});
  Step();
  Input::Get().SetPointer(true, {100, 180});
  Step();
  EXPECT_TRUE(input->WasTouch());
  EXPECT_EQ(input->CurrentTouchPos(), (Vec2{100, 180}));
  EXPECT_EQ(input->Speed(), 0);
  EXPECT_EQ(input->Direction(), Vec2{});
  EXPECT_EQ(lifeguard->transform().Position(), (Vec3{0, 1, 0}));
  Time::Get().SetTimeScale(1);
  // One step is enough here because the paused frames have already recorded the finger 80 pixels
  // up.
  StepPhysics();
  EXPECT_NEAR(input->Speed(), 0.8f, 1e-5f);
  EXPECT_NEAR(input->Direction().y, 1, 1e-5f);
}

TEST_F(LifeguardTest, WithNoFullStrengthDistanceAnyDragPastTheDeadZoneIsFull) {
  // Dividing 30 pixels by this zero would give infinity, so strength must come out as exactly 1
  // and the position must stay finite.
  input->maxTouchDistance = 0;
  Drag({200, 200}, {200, 230});
  StepPhysics();
  EXPECT_EQ(input->Speed(), 1);
  EXPECT_GT(lifeguard->transform().Position().z, 0);
  EXPECT_TRUE(std::isfinite(lifeguard->transform().Position().z));
}

TEST_F(LifeguardTest, AWeakStickLeavesTheLifeguardStill) {
  // Without the dead zone, tiny drags reach the movement code, which has a threshold of its own:
  // strength 0.01 leaves the lifeguard still and 0.012 moves it.
  input->minTouchDistance = 0;
  struct Case {
    float drag;
    bool moves;
  };
  for (Case c : {Case{1.0f, false}, Case{0.5f, false}, Case{1.2f, true}}) {
    // Ends the previous case's touch, so the next drag gets its own centre.
    Lift();
    StepPhysics(2);
    // A leftover value that must be overwritten with 0 when the lifeguard stands still.
    animator->SetFloat("vertical", 5);
    lifeguard->transform().SetPosition({0, 1, 0});
    Drag({200, 200}, {200, 200 + c.drag});
    StepPhysics();
    const Vec3 p = lifeguard->transform().Position();
    EXPECT_EQ(p.z > 0, c.moves) << c.drag;
    if (!c.moves) {
      EXPECT_EQ(p.z, 0) << c.drag;
      EXPECT_EQ(animator->GetFloat("vertical"), 0) << c.drag;
    } else {
      EXPECT_NEAR(animator->GetFloat("vertical"), c.drag / 100, 1e-5f);
    }
  }
}

TEST_F(LifeguardTest, TakingTheControlsAwayStopsTheLifeguard) {
  Drag({200, 200}, {200, 300});
  StepPhysics();
  ASSERT_GT(lifeguard->transform().Position().z, 0);
  input->SetEnabled(false);
  // Speed and direction are cleared by the disabling itself, with no step in between.
  EXPECT_EQ(input->Speed(), 0);
  EXPECT_EQ(input->Direction(), Vec2{});
  const Vec3 before = lifeguard->transform().Position();
  StepPhysics(3);
  EXPECT_EQ(lifeguard->transform().Position(), before);
  EXPECT_EQ(animator->GetFloat("vertical"), 0);
  // Given back while the finger is still down: the touch goes on from where it began.
  input->SetEnabled(true);
  StepPhysics();
  EXPECT_TRUE(input->WasTouch());
  EXPECT_EQ(input->StartTouchPos(), (Vec2{200, 200}));
  // Given back after the finger was lifted meanwhile: the old touch is forgotten.
  input->SetEnabled(false);
  Lift();
  input->SetEnabled(true);
  // Checked without a step: enabling compares the remembered touch with the pointer at once.
  EXPECT_FALSE(input->WasTouch());
  EXPECT_FALSE(input->IsActive());
}

TEST_F(LifeguardTest, ASharpTurnSlowsAndTurnsFasterUntilWithin75Degrees) {
  // Facing +z, the stick at full strength toward +x: 90 degrees off.
  Drag({200, 200}, {400, 200});
  const Quat target = Quat::LookRotation({1, 0, 0});
  int sharpSteps = 0;
  for (int i = 0; i < 20; ++i) {
    // Taken before the step, because the angle at its start decides whether the step is sharp.
    const float angleBefore = Quat::Angle(model->transform().Rotation(), target);
    const float xBefore = lifeguard->transform().Position().x;
    StepPhysics();
    const float turned = angleBefore - Quat::Angle(model->transform().Rotation(), target);
    const float moved = lifeguard->transform().Position().x - xBefore;
    const bool sharp = angleBefore > 75;
    sharpSteps += sharp;
    // A sharp step scales speed by 0.7 / 1.2, so it covers 0.14 units instead of 0.24. Turning
    // gains a factor of 1.3, so it is 1.3 degrees instead of 1.
    EXPECT_NEAR(animator->GetFloat("vertical"), sharp ? 0.7f / 1.2f : 1.0f, 1e-5f) << i;
    EXPECT_NEAR(moved, (sharp ? 0.7f / 1.2f : 1.0f) * 12 * kStep, 1e-4f) << i;
    EXPECT_NEAR(turned, (sharp ? 1.3f : 1.0f) * 50 * kStep, 2e-3f) << i;
  }
  // After 11 sharp steps the angle is still 75.7, so a twelfth is sharp too; the remaining 8 run
  // at the normal rates.
  EXPECT_EQ(sharpSteps, 12);  // 90 - 12 x 1.3 = 74.4
  // Only the model turns; the lifeguard object keeps its rotation.
  EXPECT_EQ(lifeguard->transform().Rotation(), Quat{});
}

TEST_F(LifeguardTest, AFacingWithinReachSnapsToTheStick) {
  // Half a degree off is less than the 1 degree turned per step, so the turn must stop at the
  // target and not overshoot.
  model->transform().SetRotation(Quat::Euler(0, 0.5f, 0));
  Drag({200, 200}, {200, 300});
  StepPhysics();
  EXPECT_LT(Quat::Angle(model->transform().Rotation(), Quat{}), 1e-3f);
}

TEST_F(LifeguardTest, AFacingCountsAsReachedOnlyWithinTheDotCut) {
  // A crawling turn (0.002 degrees a step) shows whether the facing snapped to the stick.
  controller->_rotatingSpeed = 0.1f;
  struct Case {
    float offDegrees;
    bool snaps;
  };
  // |q.r| = cos(off / 2): 0.1 degrees gives 0.99999962, 0.2 degrees 0.99999848.
  for (Case c : {Case{0.1f, true}, Case{0.2f, false}, Case{5, false}}) {
    Lift();
    StepPhysics(2);
    model->transform().SetRotation(Quat::Euler(0, c.offDegrees, 0));
    Drag({200, 200}, {200, 300});
    const float before = Quat::Angle(model->transform().Rotation(), Quat{});
    StepPhysics();
    const Quat after = model->transform().Rotation();
    if (c.snaps) {
      // Exact equality proves the snap: a crawl from 0.1 degrees would leave about 0.098.
      EXPECT_EQ(after, Quat{}) << c.offDegrees;
    } else {
      EXPECT_NE(after, Quat{}) << c.offDegrees;
      EXPECT_GT(before, 0.1f) << c.offDegrees;
      EXPECT_LT(Quat::Dot(after, Quat{}), 1.0f) << c.offDegrees;
    }
  }
}

// One combination of water flags, booster and swim level, with the distance expected per step.
// Swimming multiplies by 0.8, and level 2 adds 2 x 0.25 for a factor of 1.5, so the upgraded swim
// covers 0.144 x 0.8 x 1.5 = 0.1728.
struct SpeedCase {
  const char* name;
  bool semiWater;
  bool swimming;
  float booster;
  int swimLevel;
  float perStep;
};

class MoveSpeedTest : public LifeguardTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MoveSpeedTest, DistancePerPhysicsStep) {
  const auto& c = GetParam();
  PlayerPrefs::SetInt("SwimUpgradeLevel", c.swimLevel);
  // Static so that a lambda without captures can read it after this test body ends. It is assigned
  // separately because a static initialiser runs only once and would keep the first case's value.
  static float booster;
  booster = c.booster;
  PlayerController::speedBoosterModifierSource = [] { return booster; };
  speed->SemiWater = c.semiWater;
  speed->Water = c.swimming;
  water->SetEnabled(false);      // the flags are set by hand here
  Drag({200, 200}, {200, 260});  // strength 0.6, straight ahead
  // Read after Drag, whose end point has not moved the lifeguard yet, so the difference covers a
  // single step.
  const float z = lifeguard->transform().Position().z;
  StepPhysics();
  EXPECT_NEAR(lifeguard->transform().Position().z - z, c.perStep, 1e-4f) << c.name;
}

// 12 units/s x strength 0.6 x 0.02 s = 0.144 on land.
INSTANTIATE_TEST_SUITE_P(Speeds, MoveSpeedTest,
                         ::testing::Values(SpeedCase{"land", false, false, 1, 0, 0.144f},
                                           SpeedCase{"shallow_water_halves", true, false, 1, 0, 0.072f},
                                           SpeedCase{"swimming", false, true, 1, 0, 0.144f * 0.8f},
                                           SpeedCase{"swimming_upgraded", false, true, 1, 2, 0.144f * 0.8f * 1.5f},
                                           SpeedCase{"booster_doubles", false, false, 2, 0, 0.288f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::testing
