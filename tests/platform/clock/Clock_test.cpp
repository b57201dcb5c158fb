/*
 * Checks the engine's clock in both its modes: fixed, where time moves only through Advance and
 * SetNow, and system, where it follows the real time. The tests start from the fixture's fixed
 * kStartTime.
 */
#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

class ClockTest : public EngineTest {};

TEST_F(ClockTest, TestClockStandsStillUntilMoved) {
  EXPECT_TRUE(clock().IsFixed());
  EXPECT_EQ(clock().UtcNow().Ticks(), kStartTime.Ticks());
  EXPECT_EQ(clock().UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock().Now().Kind(), DateTimeKind::Local);
  // Thirty frames pass without moving the clock, so frame time and calendar time are separate.
  Step(30);
  EXPECT_EQ(clock().UtcNow().Ticks(), kStartTime.Ticks());

  clock().Advance(TimeSpan::FromHours(15));
  // Fifteen hours land exactly on local midnight, which is why Now() and Today() agree here.
  EXPECT_EQ(clock().Now().ToString(), "06/16/2026 00:00:00");
  EXPECT_EQ(clock().Today().ToString(), "06/16/2026 00:00:00");

  clock().SetNow(DateTime(2026, 12, 19, 9, 0, 0));  // a local time
  EXPECT_EQ(clock().Now().ToString(), "12/19/2026 09:00:00");
}

TEST_F(ClockTest, RestartKeepsTheClocksTime) {
  clock().Advance(TimeSpan::FromDays(3));
  Restart();
  EXPECT_EQ(clock().UtcNow().Ticks(), kStartTime.AddDays(3).Ticks());
}

TEST_F(ClockTest, SystemClockIsTheRealTime) {
  clock().UseSystemTime();
  EXPECT_FALSE(clock().IsFixed());
  TimeSpan gap = clock().UtcNow() - Clock::SystemUtcNow();
  // The two readings are taken a moment apart, so the check allows a gap, in either direction.
  EXPECT_LT(gap.Duration(), TimeSpan::FromSeconds(5));
  EXPECT_GT(clock().UtcNow().Year(), 2020);
}

}  // namespace
}  // namespace tw
