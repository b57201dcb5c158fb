/*
 * Turns time spans into text, and scaled floating-point counts into ticks. Formatting first splits
 * the ticks into a sign and absolute parts, then either writes one of the fixed layouts or walks a
 * custom pattern run by run. Both routes append to the caller's string through the same two digit
 * writers, and ToString only wraps Format around a fresh string.
 */
#include "platform/clock/TimeSpan.h"
#include "platform/clock/PatternRun.h"

#include <cmath>

namespace tw {
namespace {

void AppendNumber(std::string& out, uint64_t value, int minDigits) {
  char digits[24];
  int n = 0;
  // Runs at least once, so that zero still gives a digit; the digits come out lowest first and are
  // appended in reverse.
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int i = n; i < minDigits; ++i) out.push_back('0');
  while (n > 0) out.push_back(digits[--n]);
}

// The first `count` digits of the seven-digit fraction; trailing zeros dropped when `trim`.
void AppendFraction(std::string& out, uint64_t fractionTicks, int count, bool trim) {
  char digits[7];
  uint64_t f = fractionTicks;
  // Filling from the right keeps the leading zeros: 50 ticks become "0000050". The caller must
  // keep `count` within these seven digits.
  for (int i = 6; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + f % 10);
    f /= 10;
  }
  // Digits past `count` are cut off, not rounded. Trimming can leave nothing at all, as it does
  // for a zero fraction.
  int n = count;
  if (trim)
    while (n > 0 && digits[n - 1] == '0') --n;
  out.append(digits, static_cast<size_t>(n));
}

struct Parts {
  bool negative;
  uint64_t days, hours, minutes, seconds, fraction;
};

// For example, -905,000,000 ticks give negative, 1 minute, 30 seconds and a fraction of 5,000,000.
Parts Split(int64_t ticks) {
  // Unsigned so that the smallest span has an absolute value too.
  uint64_t a = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  Parts p;
  p.negative = ticks < 0;
  p.days = a / TimeSpan::kTicksPerDay;
  p.hours = a / TimeSpan::kTicksPerHour % 24;
  p.minutes = a / TimeSpan::kTicksPerMinute % 60;
  p.seconds = a / TimeSpan::kTicksPerSecond % 60;
  p.fraction = a % TimeSpan::kTicksPerSecond;
  return p;
}

// One and a half seconds come out as "00:00:01.5000000" for 'c', "0:00:01.5" for 'g' and
// "0:00:00:01.5000000" for 'G'.
void FormatStandard(const Parts& p, char form, std::string& out) {
  if (p.negative) out.push_back('-');
  if (form == 'G') {
    AppendNumber(out, p.days, 1);
    out.push_back(':');
    AppendNumber(out, p.hours, 2);
  } else if (form == 'g') {
    if (p.days > 0) {
      AppendNumber(out, p.days, 1);
      out.push_back(':');
    }
    AppendNumber(out, p.hours, 1);
  } else {
    if (p.days > 0) {
      AppendNumber(out, p.days, 1);
      out.push_back('.');
    }
    AppendNumber(out, p.hours, 2);
  }
  out.push_back(':');
  AppendNumber(out, p.minutes, 2);
  out.push_back(':');
  AppendNumber(out, p.seconds, 2);
  if (form == 'G') {
    out.push_back('.');
    AppendFraction(out, p.fraction, 7, false);
  } else if (p.fraction > 0) {
    out.push_back('.');
    AppendFraction(out, p.fraction, 7, form == 'g');
  }
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
  // NaN fails both range tests below, and converting it to an integer would be undefined, so it
  // has to leave here.
  if (std::isnan(value)) return TimeSpan();
  double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (ticks >= 9.223372036854775807e18) return MaxValue();
  if (ticks <= -9.223372036854775807e18) return MinValue();
  return TimeSpan(static_cast<int64_t>(ticks));
}

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view pattern) const {
  std::string out;
  Format(pattern, out);
  return out;
}

void TimeSpan::Format(std::string_view pattern, std::string& out) const {
  // `pattern` must not be a view into `out`, since it is read after this.
  out.clear();
  const Parts parts = Split(ticks_);
  if (pattern.empty() || pattern == "c" || pattern == "t" || pattern == "T") return FormatStandard(parts, 'c', out);
  if (pattern == "g" || pattern == "G") return FormatStandard(parts, pattern[0], out);

  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    switch (c) {
      case 'd': {
        int n = detail::PatternRunLength(pattern, i);
        // The cap limits only the zero padding; a longer day count is written whole, and the
        // entire run is still consumed.
        AppendNumber(out, parts.days, n > 8 ? 8 : n);
        i += static_cast<size_t>(n);
        break;
      }
      case 'h':
      case 'm':
      case 's': {
        int n = detail::PatternRunLength(pattern, i);
        uint64_t v = c == 'h' ? parts.hours : c == 'm' ? parts.minutes : parts.seconds;
        // Longer runs than two are not components; show them as pairs.
        for (int left = n; left > 0; left -= 2) AppendNumber(out, v, left >= 2 ? 2 : 1);
        i += static_cast<size_t>(n);
        break;
      }
      case 'f':
      case 'F': {
        int n = detail::PatternRunLength(pattern, i);
        // Only seven digits exist, so a longer run shows seven.
        AppendFraction(out, parts.fraction, n > 7 ? 7 : n, c == 'F');
        i += static_cast<size_t>(n);
        break;
      }
      case '\\':
        // A backslash at the very end writes nothing, and the step of two then ends the loop.
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        i += 2;
        break;
      case '\'':
      case '"': {
        size_t end = pattern.find(c, i + 1);
        // An unclosed quote takes the rest of the pattern as literal text.
        if (end == std::string_view::npos) end = pattern.size();
        out.append(pattern.substr(i + 1, end - i - 1));
        i = end + 1;
        break;
      }
      case '%':
        ++i;  // marks a one-letter pattern; the letter follows
        break;
      default:
        out.push_back(c);
        ++i;
        break;
    }
  }
}

}  // namespace tw
