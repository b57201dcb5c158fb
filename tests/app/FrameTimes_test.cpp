#include "app/FrameTimes.h"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

TEST(FrameTimes, FiguresOfARun) {
  FrameTimes times(1000);
  for (int i = 0; i < 98; ++i) times.Add(0.001);  // 1 ms
  times.Add(0.009);                                // one frame over 8 ms
  times.Add(0.020);                                // the worst
  const FrameTimes::Figures f = times.Compute();
  EXPECT_EQ(f.frames, 100u);
  EXPECT_NEAR(f.meanMs, (98 * 1.0 + 9 + 20) / 100.0, 1e-4);
  EXPECT_NEAR(f.p50Ms, 1.0, 1e-4);
  EXPECT_NEAR(f.p99Ms, 9.0, 1e-4);
  EXPECT_NEAR(f.worstMs, 20.0, 1e-4);
  EXPECT_NEAR(f.shareOver8Ms, 0.02, 1e-9);
}

// Past its room a run still counts in the mean, the worst and the share of slow frames, and a
// cleared record starts from nothing.
TEST(FrameTimes, FramesPastItsRoomStillCount) {
  FrameTimes times(2);
  times.Add(0.001);
  times.Add(0.001);
  times.Add(0.030);
  FrameTimes::Figures f = times.Compute();
  EXPECT_EQ(f.frames, 3u);
  EXPECT_NEAR(f.worstMs, 30.0, 1e-4);
  EXPECT_NEAR(f.shareOver8Ms, 1.0 / 3.0, 1e-9);
  times.Clear();
  f = times.Compute();
  EXPECT_EQ(f.frames, 0u);
  EXPECT_EQ(f.worstMs, 0.0);
  EXPECT_EQ(times.Json().find("\"frames\":0"), 1u);
}

}  // namespace
}  // namespace tw::app
