#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock/TimeSpan.h"

namespace tw {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day: ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian),
// from 0001-01-01 to 9999-12-31 23:59:59.9999999, tagged as local, universal or unspecified.
// Comparisons look at the ticks only. Local time is the C library's (TZ).
class DateTime {
 public:
  static constexpr int64_t kMinTicks = 0;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Ticks outside the range are clamped to it.
  constexpr DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks < kMinTicks   ? kMinTicks
               : ticks > kMaxTicks ? kMaxTicks
                                   : ticks),
        kind_(kind) {}
  // Throws std::out_of_range for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static constexpr DateTime MinValue() { return DateTime(kMinTicks); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  tw::DayOfWeek DayOfWeek() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerMillisecond) % 1000); }
  // Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

  // Results beyond the range are clamped to it.
  DateTime AddTicks(int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
  DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
  DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
  DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
  DateTime& operator-=(TimeSpan s) { return *this = *this - s; }
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // Unspecified times are taken as local for ToUniversalTime and as universal for ToLocalTime.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  // The 64-bit serialized form: ticks in bits 0-61, the kind in bits 62-63 (bit 62 universal,
  // bit 63 local). A local time is stored as its universal ticks with the local flag (so the
  // number is negative) and turned back into local time when read. Round trips are exact except
  // for a local time that the clock change of a summer-time switch makes ambiguous or skips.
  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t data);
  // False for a number that is no date (its ticks beyond the range).
  static bool TryFromBinary(int64_t data, DateTime& out);

  // Culture-invariant "MM/dd/yyyy HH:mm:ss", for example 12/19/2026 09:00:00.
  std::string ToString() const;
  // A custom pattern: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff F..FFFFFFF tt;
  // \x, '...' and "..." for literal text; other characters are copied ("yyyy-MM-dd HH:mm:ss").
  std::string ToString(std::string_view pattern) const;
  void Format(std::string_view pattern, std::string& out) const;
  // Reads what ToString() writes, leniently: month/day/year with one- or two-digit parts, an
  // optional time h:mm[:ss[.fffffff]] with an optional AM/PM, and also yyyy-MM-dd[ T]HH:mm[:ss].
  // The result is unspecified in kind. False (out untouched) for anything else.
  static bool TryParse(std::string_view text, DateTime& out);

  // The offset of local time from universal time at a universal instant.
  static TimeSpan LocalOffsetAtUtc(int64_t utcTicks);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace tw
