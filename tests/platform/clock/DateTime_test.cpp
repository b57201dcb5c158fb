/*
 * Checks DateTime's calendar arithmetic, its text and binary forms and its conversions between
 * local and universal time. A value is a count of ticks, 10,000,000 to the second from the start
 * of year 1, together with a kind that says which time it is. Conversions and the binary form of a
 * local time depend on the C library's zone, so the tests that use them set one first through
 * ScopedTimeZone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/clock/DateTime.h"

namespace tw {
namespace {

// Sets the C library's local zone for one test (POSIX rules, no zone files needed).
class ScopedTimeZone {
 public:
  // The old value is copied into a string before setenv, because the pointer from getenv may no
  // longer be good once the variable changes. tzset makes the C library read the new zone.
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  // Puts the zone back even when an ASSERT leaves the test early, so later tests in the process
  // see the zone they started with.
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      // A variable that was not set is removed again: an empty TZ is not the same as none.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty when TZ was not set at the start, which differs from being set to an empty string.
  std::optional<std::string> old_;
};

// Each case is checked both ways, from parts to ticks and from ticks back to parts. The rows take
// in both ends of the calendar and a leap day: 29 February 2024 is day 31 + 29 = 60.
TEST(DateTimeTest, KnownDatesHaveKnownTicksAndParts) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
    DayOfWeek dow;
    int dayOfYear;
  } cases[] = {
      {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
      {1970, 1, 1, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday, 1},
      {2024, 2, 29, 23, 59, 59, 638448479990000000, DayOfWeek::Thursday, 60},
      {2026, 12, 22, 0, 0, 0, 639334944000000000, DayOfWeek::Tuesday, 356},
      {9999, 12, 31, 23, 59, 59, 3155378975990000000, DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Ticks(), c.ticks);
    DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.y);
    EXPECT_EQ(back.Month(), c.mo);
    EXPECT_EQ(back.Day(), c.d);
    EXPECT_EQ(back.Hour(), c.h);
    EXPECT_EQ(back.Minute(), c.mi);
    EXPECT_EQ(back.Second(), c.s);
    EXPECT_EQ(back.DayOfWeek(), c.dow);
    EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
  }
  // A year divisible by 100 is a leap year only if 400 divides it too, so 29 February exists in
  // 2000 but not in 1900. 2026 is not divisible by 4.
  EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 13, 1), std::out_of_range);
  EXPECT_NO_THROW(DateTime(2000, 2, 29));
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticAndDifferences) {
  DateTime t(2026, 12, 31, 23, 30, 0);
  EXPECT_EQ(t.AddHours(1).ToString(), "01/01/2027 00:30:00");
  // 2026 has 365 days, so going back that many lands on the same day a year earlier.
  EXPECT_EQ(t.AddDays(-365).ToString(), "12/31/2025 23:30:00");
  EXPECT_EQ(t.AddSeconds(1.5).Millisecond(), 500);
  EXPECT_EQ(t.Date().ToString(), "12/31/2026 00:00:00");
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(23, 30, 0));
  EXPECT_EQ((t.AddDays(2) - t).TotalDays(), 2.0);
  // Taking the later time from the earlier one gives a negative span: five minutes are 300
  // seconds.
  EXPECT_EQ((t - t.AddMinutes(5)).TotalSeconds(), -300.0);
  EXPECT_LT(t, t.AddTicks(1));
  // Beyond the calendar the result stops at its ends rather than wrapping.
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  // MinValue is tick 0, so one second less would be a negative count.
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  // Comparisons look at the ticks only, whatever the kind.
  EXPECT_EQ(t.WithKind(DateTimeKind::Utc), t.WithKind(DateTimeKind::Local));
}

TEST(DateTimeTest, InvariantTextRoundTrips) {
  DateTime t(2026, 12, 19, 9, 0, 0);
  EXPECT_EQ(t.ToString(), "12/19/2026 09:00:00");
  DateTime back;
  ASSERT_TRUE(DateTime::TryParse(t.ToString(), back));
  EXPECT_EQ(back.Ticks(), t.Ticks());
  // The text carries no zone, so the kind is not known after parsing, whatever it was before.
  EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(DateTime(1, 1, 1).ToString(), "01/01/0001 00:00:00");
  EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss"), "2026-12-19 09:00:00");
  EXPECT_EQ(t.ToString("yyyy-MM-dd"), "2026-12-19");
  // Twelve hours after 09:00 is 21:00, which h and tt write as 9:00 PM. The number of letters
  // picks the form: d is the day's number, ddd its short name.
  EXPECT_EQ(t.AddHours(12).ToString("ddd d MMM yy h:mm tt"), "Sat 19 Dec 26 9:00 PM");
  // Quoted text is copied as it is, so the d in 'day' is not read as a day number. The backslash
  // does the same for the single character after it.
  EXPECT_EQ(t.ToString("'day' d\\/M"), "day 19/12");
}

// Spaces around the text, single digits, AM and PM, a missing time and a fraction of a second are
// accepted. 12 AM is hour 0, and 9:05 PM is 21:05.
TEST(DateTimeTest, ParsingAcceptsTheInvariantFormsAndRefusesTheRest) {
  struct Good {
    const char* text;
    DateTime expected;
  } good[] = {
      {"12/19/2026 09:00:00", DateTime(2026, 12, 19, 9, 0, 0)},
      {"  1/2/2026 9:05:07 ", DateTime(2026, 1, 2, 9, 5, 7)},
      {"1/2/2026 9:05 PM", DateTime(2026, 1, 2, 21, 5, 0)},
      {"1/2/2026 12:00:00 AM", DateTime(2026, 1, 2, 0, 0, 0)},
      {"02/29/2024", DateTime(2024, 2, 29)},
      {"2026-12-19T09:00:00", DateTime(2026, 12, 19, 9, 0, 0)},
      {"2026-12-19 09:00:00.5", DateTime(2026, 12, 19, 9, 0, 0).AddMilliseconds(500)},
  };
  for (const auto& g : good) {
    SCOPED_TRACE(g.text);
    DateTime out;
    ASSERT_TRUE(DateTime::TryParse(g.text, out));
    EXPECT_EQ(out.Ticks(), g.expected.Ticks());
  }
  // Each text breaks one rule, such as month 13, 29 February in a common year, hour 24, minute 60,
  // a two-digit year or no space before the time.
  const char* bad[] = {"",
                       "garbage",
                       "13/01/2026 00:00:00",
                       "02/29/2026 00:00:00",
                       "12/19/2026 24:00:00",
                       "12/19/26 09:00:00",
                       "12/19/2026 09:60:00",
                       "12/19/202609:00:00",
                       "12/19/2026 09:00:00 X",
                       "19.12.2026"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Starts at 5 ticks, a value that no parse would leave by chance, to show that a failed parse
    // does not touch the result.
    DateTime out(5);
    EXPECT_FALSE(DateTime::TryParse(text, out));
    EXPECT_EQ(out.Ticks(), 5);
  }
}

TEST(DateTimeTest, BinaryFormKeepsKindAndTicks) {
  // In these zone rules the number is what must be added to local time to reach universal time, so
  // -2 lies east: 10:00 here is 08:00 universal.
  ScopedTimeZone zone("XST-2");  // two hours ahead of universal time, no summer time
  const int64_t ticks = DateTime(2026, 12, 22, 10, 0, 0).Ticks();
  const int64_t utcOf8 = DateTime(2026, 12, 22, 8, 0, 0).Ticks();

  EXPECT_EQ(DateTime(ticks, DateTimeKind::Unspecified).ToBinary(), ticks);
  // The kind sits in the top two bits above the ticks: none for unspecified, bit 62 for universal
  // and bit 63 for local.
  EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToBinary(), ticks | 0x4000000000000000LL);
  // A local time is stored as its universal ticks with the local flag: a negative number.
  const int64_t local = DateTime(ticks, DateTimeKind::Local).ToBinary();
  // Combined as unsigned, because the flag is the sign bit and the constant does not fit in a
  // signed 64-bit number.
  EXPECT_EQ(local, static_cast<int64_t>(static_cast<uint64_t>(utcOf8) | 0x8000000000000000ULL));
  EXPECT_LT(local, 0);

  for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
    // The first tick, a time with a fraction of a second (1234567 ticks are 0.1234567 s) and the
    // last tick: nothing may be rounded off or wrap at the ends.
    for (int64_t t : {int64_t{0}, ticks + 1234567, DateTime::kMaxTicks}) {
      SCOPED_TRACE(t);
      DateTime original(t, kind);
      DateTime back = DateTime::FromBinary(original.ToBinary());
      EXPECT_EQ(back.Ticks(), original.Ticks());
      EXPECT_EQ(back.Kind(), kind);
    }
  }
  // Local midnight of year 1 is universal time before year 1: still a round trip.
  EXPECT_EQ(DateTime::FromBinary(DateTime(0, DateTimeKind::Local).ToBinary()).Ticks(), 0);

  DateTime out;
  // One tick past the calendar's end is refused by the Try form, while FromBinary stops at
  // MaxValue. The number below has all the tick bits set and no kind flag.
  EXPECT_FALSE(DateTime::TryFromBinary(DateTime::kMaxTicks + 1, out));
  EXPECT_EQ(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL), DateTime::MaxValue());
}

TEST(DateTimeTest, LocalConversionsFollowTheZoneAndItsSummerTime) {
  // One hour ahead of universal time in winter and two in summer. Summer time runs from the last
  // Sunday of March to the last Sunday of October, so January and July fall on different sides.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  DateTime winterUtc(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc);
  DateTime summerUtc(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc);
  // The same universal noon becomes 13:00 in January and 14:00 in July, so the offset must come
  // from the date converted and not from today's.
  EXPECT_EQ(winterUtc.ToLocalTime().Hour(), 13);
  EXPECT_EQ(summerUtc.ToLocalTime().Hour(), 14);
  EXPECT_EQ(summerUtc.ToLocalTime().Kind(), DateTimeKind::Local);
  EXPECT_EQ(summerUtc.ToLocalTime().ToUniversalTime().Ticks(), summerUtc.Ticks());
  // Starts from a value built as local, so the way back is checked without ToLocalTime having made
  // it.
  EXPECT_EQ(DateTime(2026, 7, 15, 14, 0, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 12);
}

}  // namespace
}  // namespace tw
