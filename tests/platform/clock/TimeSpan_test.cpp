/*
 * Checks how TimeSpan is written as text, by custom patterns and by the standard forms, and how it
 * is built from units and split into parts. A span is one signed count of ticks, 10,000,000 to the
 * second, so the parts and totals are worked out from that number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/clock/TimeSpan.h"

namespace tw {
namespace {

// A custom pattern shows only the parts it names, so nothing is carried over: 1:05:07 under
// minutes and seconds is 5:07, not 65:07.
TEST(TimeSpanTest, CustomPatterns) {
  struct Case {
    TimeSpan span;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {TimeSpan::FromSeconds(95), "m\\:ss", "1:35"},
      {TimeSpan(0, 5, 7), "m\\:ss", "5:07"},
      {TimeSpan(0, 0, 0), "m\\:ss", "0:00"},
      {TimeSpan::FromSeconds(10.5), "m\\:ss", "0:10"},  // seconds are cut, not rounded
      {TimeSpan(1, 5, 7), "m\\:ss", "5:07"},            // hours are not shown
      {TimeSpan(1, 2, 3), "hh\\:mm\\:ss", "01:02:03"},
      {TimeSpan(2, 3, 4, 5), "d\\.hh\\:mm", "2.03:04"},
      {TimeSpan(2, 3, 4, 5), "dd\\ h\\:m", "02 3:4"},
      {TimeSpan::FromMilliseconds(61250), "m\\:ss\\.fff", "1:01.250"},
      {TimeSpan::FromMilliseconds(61250), "s\\.FFF", "1.25"},
      {TimeSpan(0, 3, 9), "m'm 'ss's'", "3m 09s"},
      {TimeSpan(0, 3, 9), "%m", "3"},
      {-TimeSpan(0, 3, 9), "m\\:ss", "3:09"},  // custom patterns show no sign
      {TimeSpan(0, 3, 9), "m:ss", "3:09"},     // an unescaped colon is kept as it is
  };
  std::string reused;
  reused.reserve(32);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(c.span.ToString(c.pattern), c.expected);
    // The same string serves all the cases, so Format must replace the old text: added to it, the
    // second case would read 1:355:07.
    c.span.Format(c.pattern, reused);
    EXPECT_EQ(reused, c.expected);
  }
}

// With no pattern, days and the fraction appear only when they are not zero. "g" trims the
// fraction's zeros, while "G" writes all seven digits.
TEST(TimeSpanTest, StandardForms) {
  EXPECT_EQ(TimeSpan(1, 2, 3).ToString(), "01:02:03");
  EXPECT_EQ(TimeSpan(3, 1, 2, 3).ToString(), "3.01:02:03");
  EXPECT_EQ((-TimeSpan::FromSeconds(5)).ToString(), "-00:00:05");
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).ToString(), "00:00:01.5000000");
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).ToString("g"), "0:00:01.5");
  EXPECT_EQ(TimeSpan(3, 1, 2, 3).ToString("G"), "3:01:02:03.0000000");
  // The lowest value has no positive counterpart in 64 bits, so writing it by negating first would
  // overflow.
  EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

TEST(TimeSpanTest, UnitsAndComponents) {
  TimeSpan t = TimeSpan::FromHours(25.5);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 1);
  EXPECT_EQ(t.Minutes(), 30);
  EXPECT_DOUBLE_EQ(t.TotalMinutes(), 1530.0);
  EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
  // Minus 90 seconds splits into -1 minute and -30 seconds: the parts carry the span's sign.
  EXPECT_EQ(TimeSpan::FromMinutes(-1.5).Seconds(), -30);
  // This is half a tick, which rounds up to 1.
  EXPECT_EQ(TimeSpan::FromSeconds(0.00000005).Ticks(), 1);  // to the nearest tick
  EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero());
  // Values too large for the tick count stop at the ends, since converting such a double to an
  // integer is undefined.
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
}

}  // namespace
}  // namespace tw
