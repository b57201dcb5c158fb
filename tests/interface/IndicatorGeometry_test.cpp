/*
 * Checks the pure calculations behind the direction indicators, with no scene or frames involved.
 * They cover where a line towards a target leaves the parent rectangle, how large an indicator is
 * at a distance, whether its box counts as off screen, which point is aimed at, and how far a
 * timer has run. Many cases sit on a boundary, such as touching edges, zero ranges and coinciding
 * points, where a small change to a comparison or division would show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interface/IndicatorGeometry.h"

namespace tw {
namespace {

using namespace indicator;

// Zero for parallel vectors, including opposite ones, so the edge test also needs a dot product to
// tell the two directions apart.
float Cross(Vec2 u, Vec2 w) { return u.x * w.y - u.y * w.x; }

TEST(IndicatorGeometry, SegmentsCrossInsideAndNotAtTheirEndsOrSideBySide) {
  struct Case {
    const char* what;
    Vec2 a, b, c, d;
    bool crosses;
    Vec2 at;
  } cases[] = {
      {"an X", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
      {"off centre", {0, 0}, {10, 0}, {3, -1}, {3, 5}, true, {3, 0}},
      {"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {}},
      {"short of the edge", {0, 0}, {2, 0}, {3, -1}, {3, 1}, false, {}},
      {"touching the edge's end", {0, 0}, {4, 0}, {2, 0}, {2, 3}, false, {}},
      {"ending on the edge", {0, 0}, {3, 0}, {3, -1}, {3, 1}, false, {}},
  };
  for (const Case& c : cases) {
    // Starts at a point no case expects, so a crossing reported without writing its position
    // fails.
    Vec2 at{-99, -99};
    EXPECT_EQ(SegmentCrossing(c.a, c.b, c.c, c.d, at), c.crosses) << c.what;
    if (c.crosses) {
      EXPECT_NEAR(at.x, c.at.x, 1e-4f) << c.what;
      EXPECT_NEAR(at.y, c.at.y, 1e-4f) << c.what;
    }
  }
}

TEST(IndicatorGeometry, TheEdgePointLiesOnTheLineFromTheCentreTowardsTheTarget) {
  // A parent rectangle centred on its pivot, as the beach's indicator area is.
  const Rect parent{-200, -410, 400, 820};
  // For {900, 30} the line is cut at 200/900 of its length and leaves through the right edge near
  // (200, 6.7). {50, 2000} is cut at 410/2000 and leaves through the top at (10.25, 410).
  const Vec2 targets[] = {{900, 30}, {-900, 30}, {50, 2000}, {50, -2000}, {700, 900}, {-700, -900}, {1, 400000}};
  for (Vec2 t : targets) {
    Vec2 at;
    ASSERT_TRUE(RectCrossing({0, 0}, t, parent, at)) << t.x << ", " << t.y;
    // Both vectors are normalized so that the tolerance measures the angle alone, even for a
    // target 400000 units away.
    EXPECT_NEAR(Cross(t.Normalized(), at.Normalized()), 0, 1e-4f) << "on the line from the centre";
    EXPECT_GT(at.x * t.x + at.y * t.y, 0) << "on the target's side";
    const bool onVertical = std::fabs(std::fabs(at.x) - 200) < 0.01f && std::fabs(at.y) <= 410.01f;
    const bool onHorizontal = std::fabs(std::fabs(at.y) - 410) < 0.01f && std::fabs(at.x) <= 200.01f;
    EXPECT_TRUE(onVertical || onHorizontal) << at.x << ", " << at.y;
  }
  Vec2 at;
  EXPECT_FALSE(RectCrossing({0, 0}, {100, 100}, parent, at)) << "a point inside crosses no edge";
}

TEST(IndicatorGeometry, TheSizeIsFullNearAndTheFarSizeAtTheEndOfItsRange) {
  // At distance 35 the target is (35 - 10) / 50 = 0.5 of the way through the range, so the size
  // lies halfway between 1 and 0.5, at 0.75. With a zero or negative range the size drops straight
  // to 0.5 beyond the minimum distance.
  struct Case {
    float distance, minDistance, range, expected;
  } cases[] = {
      {0, 10, 50, 1},      {10, 10, 50, 1},      {35, 10, 50, 0.75f}, {60, 10, 50, 0.5f},
      {500, 10, 50, 0.5f}, {10.5f, 10, 0, 0.5f}, {5, 10, 0, 1},       {20, 10, -3, 0.5f},
  };
  for (const Case& c : cases) {
    const float s = ScaleForDistance(c.distance, c.minDistance, c.range, 0.5f, 1.0f);
    EXPECT_FALSE(std::isnan(s));
    EXPECT_NEAR(s, c.expected, 1e-5f) << c.distance << " with a range of " << c.range;
  }
  // An unmeasured distance (infinity) is far, not a NaN.
  EXPECT_NEAR(ScaleForDistance(INFINITY, 10, 50, 0.5f, 1), 0.5f, 1e-6f);
}

TEST(IndicatorGeometry, ABoxTouchingTheRightOrTopEdgeIsOffScreenButTheLeftOrBottomIsNot) {
  const Rect parent{-100, -100, 200, 200};
  // At x = 90 the right edge is 90 + 10 = 100, which already counts as outside; at x = -90 the
  // left edge is -100 and still counts as inside.
  const Rect own{-10, -10, 20, 20};  // centred on its pivot
  EXPECT_FALSE(IsOffscreen(own, 1, {0, 0}, parent));
  EXPECT_TRUE(IsOffscreen(own, 1, {90, 0}, parent)) << "its right edge on the parent's";
  EXPECT_TRUE(IsOffscreen(own, 1, {0, 90}, parent)) << "its top edge on the parent's";
  EXPECT_FALSE(IsOffscreen(own, 1, {-90, 0}, parent)) << "its left edge on the parent's";
  EXPECT_FALSE(IsOffscreen(own, 1, {0, -90}, parent)) << "its bottom edge on the parent's";
  EXPECT_TRUE(IsOffscreen(own, 1, {-91, 0}, parent));
  // Scaled, the size shrinks from the unscaled corner: at half size the right edge is at the pivot.
  EXPECT_FALSE(IsOffscreen(own, 0.5f, {99, 0}, parent));
}

TEST(IndicatorGeometry, AFarTargetBelowTheLifeguardIsAimedAtThroughAPointTwentyUnitsAway) {
  const Vec3 lifeguard{0, 0, 0};
  // The target is 50 units away, so the aim point stops at 20 in its direction. The target at {3,
  // 0, -10} is only about 10.4 away and is kept.
  const Vec3 below = AnchorFor(lifeguard, {0, 0, -50});
  EXPECT_NEAR(below.z, -20, 1e-4f);
  const Vec3 above = AnchorFor(lifeguard, {0, 0, 50});
  EXPECT_NEAR(above.z, 50, 1e-4f) << "a target as far away with a larger z is aimed at itself";
  const Vec3 near = AnchorFor(lifeguard, {3, 0, -10});
  EXPECT_NEAR(near.z, -10, 1e-4f);
  // Two equal points give no direction to normalize, so the position must come back unchanged.
  const Vec3 same = AnchorFor(lifeguard, lifeguard);
  EXPECT_EQ(same, lifeguard);
}

TEST(IndicatorGeometry, ProgressIsAFractionOfItsTimeAndAZeroTimeIsAlreadyUp) {
  EXPECT_NEAR(Progress(0, 30), 0, 1e-6f);
  EXPECT_NEAR(Progress(15, 30), 0.5f, 1e-6f);
  // 45 / 30 would be 1.5; the result is capped at 1.
  EXPECT_NEAR(Progress(45, 30), 1, 1e-6f);
  EXPECT_EQ(Progress(0, 0), 1);
  EXPECT_EQ(Progress(3, -1), 1);
  EXPECT_FALSE(std::isnan(Progress(0, 0)));
}

}  // namespace
}  // namespace tw
