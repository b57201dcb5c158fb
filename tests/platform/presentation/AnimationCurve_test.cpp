/*
 * Compares curve values with ones worked out by hand: Hermite segments between keys, end values
 * held outside them, and the helpers that build curves. A Keyframe lists time, value, incoming
 * slope and outgoing slope; a segment uses the left key's outgoing slope and the right key's
 * incoming one.
 */
#include "platform/presentation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tw {
namespace {

struct CurveCase {
  const char* what;
  float time;
  float expected;
};

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutsideThem) {
  // 0 -> 1 over one second with slope 0 at both ends, then to 3 at t=3 leaving the middle key
  // with slope 1 and arriving flat.
  AnimationCurve curve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 1}, Keyframe{3, 3, 0, 0}});
  // With both slopes 0, a segment from 0 to 1 reduces to 3s^2 - 2s^3, so a quarter gives 0.1875 -
  // 0.03125 = 0.15625.
  const CurveCase cases[] = {
      {"on the first key", 0, 0},
      {"on a middle key", 1, 1},
      {"on the last key", 3, 3},
      {"flat tangents: smoothstep at the midpoint", 0.5f, 0.5f},
      {"flat tangents: smoothstep at a quarter", 0.25f, 0.15625f},
      // s = 0.5, dt = 2, m0 = 1 * 2, m1 = 0: h00*1 + h10*2 + h01*3 = 0.5 + 0.25 + 1.5
      {"tangents scaled by the segment length", 2, 2.25f},
      {"before the first key holds the first value", -5, 0},
      {"after the last key holds the last value", 100, 3},
  };
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Same end values, steep start: the curve overshoots the straight line early on.
  AnimationCurve steep({Keyframe{0, 0, 0, 4}, Keyframe{1, 1, 0, 0}});
  AnimationCurve flat({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
  EXPECT_GT(steep.Evaluate(0.25f), 0.25f);
  EXPECT_LT(flat.Evaluate(0.25f), 0.25f);
  // h00=0.84375 h10=0.140625 h01=0.15625: 4 * 0.140625 + 0.15625
  EXPECT_NEAR(steep.Evaluate(0.25f), 0.71875f, 1e-5f);
}

TEST(AnimationCurve, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f) << "no keys reads 0";
  AnimationCurve single({Keyframe{2, 7, 0, 0}});
  EXPECT_EQ(single.Evaluate(-1), 7.0f);
  EXPECT_EQ(single.Evaluate(9), 7.0f);
  // An infinite slope put through the Hermite formula would give no finite value, so the segment
  // holds 1 and jumps to 5 exactly at the right key.
  AnimationCurve step({Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f) << "an infinite tangent holds the left value";
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  AnimationCurve unsorted({Keyframe{1, 10, 0, 0}, Keyframe{0, 0, 0, 0}});
  EXPECT_EQ(unsorted.Evaluate(-1), 0.0f) << "keys are sorted by time";
  EXPECT_EQ(unsorted.Evaluate(2), 10.0f);
}

TEST(AnimationCurve, Helpers) {
  // The arguments are start time, start value, end time, end value: the slope is (6 - 2) / (3 - 1)
  // = 2, so time 1.5 gives 2 + 0.5 * 2 = 3.
  AnimationCurve linear = AnimationCurve::Linear(1, 2, 3, 6);
  EXPECT_NEAR(linear.Evaluate(1.5f), 3.0f, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(2.5f), 5.0f, 1e-5f);
  EXPECT_EQ(linear.Evaluate(0), 2.0f);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  EXPECT_NEAR(ease.Evaluate(1), 5.0f, 1e-5f);
  // Here s = 0.1, so the eased value is 10 * 0.028 = 0.28, where a straight line would give 1.
  EXPECT_LT(ease.Evaluate(0.2f), 1.0f) << "starts slower than linear";
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.5f), 4.0f);
  AnimationCurve added;
  added.AddKey(1, 1);
  // The return value is the key's index after sorting, not the order of the calls.
  EXPECT_EQ(added.AddKey(0, 0), 0) << "a key added earlier goes first";
  EXPECT_NEAR(added.Evaluate(0.5f), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace tw
