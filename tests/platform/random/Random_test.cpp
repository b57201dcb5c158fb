/*
 * Checks that Random repeats its sequence for the same seed and keeps integer, float and circle
 * draws within their bounds.
 */
#include <gtest/gtest.h>

#include "platform/math/Vec.h"
#include "platform/random/Random.h"

namespace tw {
namespace {

TEST(RandomTest, SameSeedSameNumbers) {
  Random a(42), b(42), c(43);
  bool anyDifferent = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // The |= does not short-circuit, so c draws on each pass and stays in step with a and b.
    anyDifferent |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(anyDifferent);
}

TEST(RandomTest, RangesRespectTheirBounds) {
  Random r(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-100, 100);
    ASSERT_GE(v, -100);
    ASSERT_LT(v, 100) << "the upper bound is exclusive";
    sawMin |= v == -100;
    float f = r.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    Vec2 p = r.InsideUnitCircle();
    ASSERT_LE(p.SqrMagnitude(), 1.0f + 1e-5f);
  }
  EXPECT_TRUE(sawMin);
  // An empty range gives its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
}  // namespace tw
