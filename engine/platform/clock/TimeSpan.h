#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// A signed length of time in ticks of 100 ns.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks_(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond +
               milliseconds * kTicksPerMillisecond) {}

  // From a count of units, rounded to the nearest tick; NaN gives zero and values beyond the
  // range give the largest span of that sign.
  static TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static TimeSpan FromMilliseconds(double ms) { return FromUnits(ms, kTicksPerMillisecond); }
  static TimeSpan FromSeconds(double s) { return FromUnits(s, kTicksPerSecond); }
  static TimeSpan FromMinutes(double m) { return FromUnits(m, kTicksPerMinute); }
  static TimeSpan FromHours(double h) { return FromUnits(h, kTicksPerHour); }
  static TimeSpan FromDays(double d) { return FromUnits(d, kTicksPerDay); }
  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  constexpr int64_t Ticks() const { return ticks_; }
  // Components (negative for a negative span): whole days, then hours 0..23 and so on.
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((ticks_ / kTicksPerMillisecond) % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

  constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan o) {
    ticks_ += o.ticks_;
    return *this;
  }
  constexpr TimeSpan& operator-=(TimeSpan o) {
    ticks_ -= o.ticks_;
    return *this;
  }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString() const;
  // Standard forms "c" (as above), "g" ("[-][d:]h:mm:ss[.FFFFFFF]") and "G"
  // ("[-]d:hh:mm:ss.fffffff"), or a custom pattern of components, which shows absolute values and
  // no sign: d..dddddddd days, h/hh hours, m/mm minutes, s/ss seconds (one letter: no padding,
  // two: two digits), f..fffffff fraction digits, F..FFFFFFF the same without trailing zeros;
  // \x or '...' or "..." for literal text, %x for a lone one-letter component. Other characters
  // are copied as they are. "m\:ss" shows 95 s as "1:35".
  std::string ToString(std::string_view pattern) const;
  // The same into `out` (cleared first); allocates nothing once `out` has room.
  void Format(std::string_view pattern, std::string& out) const;

 private:
  static TimeSpan FromUnits(double value, int64_t ticksPerUnit);
  int64_t ticks_ = 0;
};

}  // namespace tw
