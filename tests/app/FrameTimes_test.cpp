#include "app/FrameTimes.h"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

// The mean and the share of slow frames the web build's numbers report, beside the percentiles.
TEST(FrameTimes, MeanAndShareOfSlowFrames) {
  FrameTimes times;
  for (int i = 0; i < 98; ++i) times.Add(2.0, 1000);  // 1 ms
  times.Add(2.0, 9000);                               // over 8 ms
  times.Add(2.0, 20000);                              // the worst
  times.Add(0.5, 50000);                              // in the first second: left out
  EXPECT_EQ(times.Count(), 100);
  EXPECT_NEAR(times.Mean(), (98 * 1000.0 + 9000 + 20000) / 100, 1e-6);
  EXPECT_NEAR(times.ShareAbove(8000), 0.02, 1e-9);
  EXPECT_NEAR(times.ShareAbove(15000), 0.01, 1e-9);
  EXPECT_EQ(times.ShareAbove(30000), 0.0);
  EXPECT_EQ(times.Max(), 20000);
  times.Reset();
  EXPECT_EQ(times.Count(), 0);
  EXPECT_EQ(times.Mean(), 0);
  EXPECT_EQ(times.ShareAbove(0), 0);
  EXPECT_EQ(times.P99(), 0);
}

}  // namespace
}  // namespace tw::app
