/*
 * Does calendar work on a count of 100-nanosecond ticks from the start of year 1: it converts
 * between ticks and dates, between local and universal time, and to and from packed 64-bit values
 * and text. Dates pass through a day number counted from 1970, and nothing is cached, so Year,
 * Month and Day repeat the conversion when called. AddTicks stops at the ends of the range,
 * whereas the constructor from date parts throws for a date that does not exist.
 */
#include "platform/clock/DateTime.h"
#include "platform/clock/PatternRun.h"

#include <ctime>
#include <stdexcept>

namespace tw {
namespace {

// Links the two day counts: ticks start at 0001-01-01, the civil date functions at 1970-01-01.
constexpr int64_t kDaysTo1970 = 719'162;
// In a packed value the top two bits hold the kind and the other 62 the ticks. Neither bit set
// means Unspecified.
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kUtcMask = 0x4000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
// One more than the largest number the 62-bit tick field can hold.
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the year's end: 2024-02-29 becomes day 365, counted from 0, of year 2023.
  y -= m <= 2;
  // The calendar repeats every 400 years, or 146097 days. Taking off 399 first makes the division
  // round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // From March on, month lengths repeat in groups of five that total 153 days, so this gives the
  // days before the month without a table: 0 for March, 31 for April.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// Undoes DaysFromCivil in the same March-based years. Day 11017 becomes 730485 after the shift,
// which is era 5 with 0 days over, hence 1 March 2000.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days so that dividing by 365 does not reach the next year too early: day
  // 1460, the leap day ending the first four years, gives 1459 / 365 = 3, not 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::kTicksPerDay - kDaysTo1970); }

int64_t Clamp(int64_t t) {
  return t < DateTime::kMinTicks ? DateTime::kMinTicks : t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t;
}

// The offset of local time at a local wall-clock time: found from the offsets around it.
int64_t LocalOffsetAtLocal(int64_t localTicks) {
  // The first lookup treats the local time as if it were universal; the second uses the moment
  // that guess points to. Two hours ahead of universal time, local 12:00 is looked up at 12:00 and
  // then at 10:00, which matters when the offset changes in between.
  int64_t guess = DateTime::LocalOffsetAtUtc(Clamp(localTicks)).Ticks();
  int64_t offset = DateTime::LocalOffsetAtUtc(Clamp(localTicks - guess)).Ticks();
  return offset;
}

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Digits come out lowest first and are copied in reverse. minDigits only pads and never cuts: 7
// with two digits gives 07, and 2024 stays whole. A minus sign is not written.
void AppendNumber(std::string& out, int64_t value, int minDigits) {
  char digits[24];
  int n = 0;
  uint64_t v = static_cast<uint64_t>(value < 0 ? -value : value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  for (int i = n; i < minDigits; ++i) out.push_back('0');
  while (n > 0) out.push_back(digits[--n]);
}

// A small cursor for TryParse.
struct Reader {
  std::string_view s;
  size_t i = 0;
  bool End() const { return i >= s.size(); }
  // The null character at the end lets callers compare without a bounds check of their own.
  char Peek() const { return End() ? '\0' : s[i]; }
  void SkipSpaces() {
    while (!End() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  // minDigits..maxDigits decimal digits.
  bool Number(int minDigits, int maxDigits, int64_t& value) {
    // Reading stops at maxDigits even if more digits follow, and they then fail whatever is
    // expected next. Digits stay consumed on failure, so a caller must give up rather than try
    // another form.
    int n = 0;
    value = 0;
    while (n < maxDigits && !End() && s[i] >= '0' && s[i] <= '9') {
      value = value * 10 + (s[i] - '0');
      ++i;
      ++n;
    }
    return n >= minDigits;
  }
};

// Reads hours and minutes, then optional seconds, fraction and AM or PM. Apart from the 12-hour
// check, ranges are left to IsValid in TryParse.
bool ParseTime(Reader& r, int64_t& hour, int64_t& minute, int64_t& second, int64_t& fraction) {
  if (!r.Number(1, 2, hour) || !r.Take(':') || !r.Number(2, 2, minute)) return false;
  second = 0;
  fraction = 0;
  if (r.Take(':')) {
    if (!r.Number(2, 2, second)) return false;
    if (r.Take('.')) {
      int64_t digits = 0;
      size_t start = r.i;
      if (!r.Number(1, 7, digits)) return false;
      // Scales the fraction to seven digits, which makes it ticks: .5 becomes 5000000.
      for (size_t n = r.i - start; n < 7; ++n) digits *= 10;
      fraction = digits;
    }
  }
  r.SkipSpaces();
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  char p = upper(r.Peek());
  if ((p == 'A' || p == 'P') && r.i + 1 < r.s.size() && upper(r.s[r.i + 1]) == 'M') {
    if (hour < 1 || hour > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    hour = hour % 12 + (p == 'P' ? 12 : 0);
    r.i += 2;
  }
  return true;
}

}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // The month is tested before DaysInMonth is asked about it. A leap second, written as 60, is
  // refused.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
         millisecond < 1000;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  if (!IsValid(year, month, day, hour, minute, second, millisecond))
    throw std::out_of_range("DateTime: the date or time does not exist");
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  ticks_ = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
           second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

int DateTime::DayOfYear() const {
  Civil c = CivilOf(ticks_);
  return static_cast<int>(ticks_ / TimeSpan::kTicksPerDay - (DaysFromCivil(c.year, 1, 1) + kDaysTo1970)) + 1;
}

DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<tw::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // The limits are compared by subtraction because the sum itself could overflow.
  if (ticks > 0 && ticks_ > kMaxTicks - ticks) return DateTime(kMaxTicks, kind_);
  if (ticks < 0 && ticks_ < kMinTicks - ticks) return DateTime(kMinTicks, kind_);
  return DateTime(ticks_ + ticks, kind_);
}

TimeSpan DateTime::LocalOffsetAtUtc(int64_t utcTicks) {
  int64_t seconds = (utcTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
  // Division rounds towards zero, so times before 1970 need a step down: half a second before it
  // gives 0, corrected to -1.
  if (utcTicks < kUnixEpochTicks && (utcTicks - kUnixEpochTicks) % TimeSpan::kTicksPerSecond != 0) --seconds;
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // If the system cannot convert the time, local time is taken to equal universal time.
  if (!localtime_r(&t, &local)) return TimeSpan();
  return TimeSpan::FromTicks(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // Any kind but Local is read as universal here, while ToUniversalTime reads any kind but Utc as
  // local, so an Unspecified time shifts in both directions.
  return DateTime(ticks_, DateTimeKind::Local).AddTicks(LocalOffsetAtUtc(ticks_).Ticks());
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ticks_, DateTimeKind::Utc).AddTicks(-LocalOffsetAtLocal(ticks_));
}

int64_t DateTime::ToBinary() const {
  if (kind_ == DateTimeKind::Local) {
    // A local time is packed as its universal moment, so unpacking it in another time zone gives
    // the same moment in that zone's local time.
    int64_t utc = ticks_ - LocalOffsetAtLocal(ticks_);
    if (utc < 0) utc += kTicksCeiling;  // a universal time before year 1, kept in the tick field
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
  }
  uint64_t kindBits = kind_ == DateTimeKind::Utc ? kUtcMask : 0;
  return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kindBits);
}

bool DateTime::TryFromBinary(int64_t data, DateTime& out) {
  const uint64_t bits = static_cast<uint64_t>(data);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if (bits & kLocalMask) {
    // Dates end far below the ceiling, so a value within a day of it is a negative one that
    // ToBinary wrapped: an hour short of the ceiling turns back into minus one hour.
    if (ticks > kTicksCeiling - TimeSpan::kTicksPerDay) ticks -= kTicksCeiling;
    int64_t local = ticks + LocalOffsetAtUtc(Clamp(ticks)).Ticks();
    // The zone used for unpacking can push a time near either end out of range. As with the other
    // failure below, out is left as it was.
    if (local < kMinTicks || local > kMaxTicks) return false;
    out = DateTime(local, DateTimeKind::Local);
    return true;
  }
  if (ticks > kMaxTicks) return false;
  out = DateTime(ticks, bits & kUtcMask ? DateTimeKind::Utc : DateTimeKind::Unspecified);
  return true;
}

DateTime DateTime::FromBinary(int64_t data) {
  DateTime out;
  if (TryFromBinary(data, out)) return out;
  // Data that does not unpack still yields a value of the kind its bits give, with the local bit
  // taking precedence as in TryFromBinary.
  const uint64_t bits = static_cast<uint64_t>(data);
  DateTimeKind kind = bits & kLocalMask ? DateTimeKind::Local
                      : bits & kUtcMask ? DateTimeKind::Utc
                                        : DateTimeKind::Unspecified;
  return DateTime(static_cast<int64_t>(bits & kTicksMask), kind);  // clamped
}

std::string DateTime::ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

std::string DateTime::ToString(std::string_view pattern) const {
  std::string out;
  Format(pattern, out);
  return out;
}

void DateTime::Format(std::string_view pattern, std::string& out) const {
  // The output is emptied first, so the pattern must not be a view of the same string.
  out.clear();
  const Civil c = CivilOf(ticks_);
  size_t i = 0;
  while (i < pattern.size()) {
    const char ch = pattern[i];
    // The length of the run chooses the form: for 5 March 2024, "d MMM yyyy" gives "5 Mar 2024".
    // Cases that end in continue have moved the index themselves and skip the common step at the
    // bottom.
    const int n = detail::PatternRunLength(pattern, i);
    switch (ch) {
      case 'y':
        // For 2005, y gives 5 and yy gives 05; longer runs write the whole year, padded to the
        // run's length.
        if (n <= 2) {
          AppendNumber(out, c.year % 100, n);
        } else {
          AppendNumber(out, c.year, n);
        }
        break;
      case 'M':
        if (n >= 4) {
          out += kMonthNames[c.month - 1];
        } else if (n == 3) {
          out.append(kMonthNames[c.month - 1], 3);
        } else {
          AppendNumber(out, c.month, n);
        }
        break;
      case 'd':
        if (n >= 4) {
          out += kDayNames[static_cast<int>(DayOfWeek())];
        } else if (n == 3) {
          out.append(kDayNames[static_cast<int>(DayOfWeek())], 3);
        } else {
          AppendNumber(out, c.day, n);
        }
        break;
      case 'H':
        AppendNumber(out, Hour(), n >= 2 ? 2 : 1);
        break;
      case 'h': {
        int h = Hour() % 12;
        // Midnight and noon both show as 12.
        AppendNumber(out, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
        break;
      }
      case 'm':
        AppendNumber(out, Minute(), n >= 2 ? 2 : 1);
        break;
      case 's':
        AppendNumber(out, Second(), n >= 2 ? 2 : 1);
        break;
      case 'f':
      case 'F': {
        int64_t fraction = ticks_ % TimeSpan::kTicksPerSecond;
        char digits[7];
        // Filling from the right keeps leading zeros, so 50 milliseconds gives 0500000 and ff
        // shows 05.
        for (int k = 6; k >= 0; --k) {
          digits[k] = static_cast<char>('0' + fraction % 10);
          fraction /= 10;
        }
        int count = n > 7 ? 7 : n;
        // F drops trailing zeros where f keeps them: 120 milliseconds is 120 with fff but 12 with
        // FFF, and a zero fraction writes nothing.
        if (ch == 'F')
          while (count > 0 && digits[count - 1] == '0') --count;
        out.append(digits, static_cast<size_t>(count));
        break;
      }
      case 't':
        out += Hour() < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P");
        break;
      case '\\':
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        i += 2;
        continue;
      case '\'':
      case '"': {
        size_t end = pattern.find(ch, i + 1);
        // A quote left open takes the rest of the pattern as plain text.
        if (end == std::string_view::npos) end = pattern.size();
        out.append(pattern.substr(i + 1, end - i - 1));
        i = end + 1;
        continue;
      }
      case '%':
        // Only the percent sign is skipped; what follows is formatted as usual.
        ++i;
        continue;
      default:
        out.append(pattern.substr(i, static_cast<size_t>(n)));
        break;
    }
    i += static_cast<size_t>(n);
  }
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
  Reader r{text};
  r.SkipSpaces();
  int64_t a = 0, b = 0, c = 0;
  int64_t year, month, day;
  size_t start = r.i;
  if (!r.Number(1, 4, a)) return false;
  // Four digits and a dash mean year, month, day. Otherwise the text must be month, day and a
  // four-digit year, so 03/04/2024 is 4 March.
  const bool iso = r.i - start == 4 && r.Peek() == '-';
  if (iso) {
    year = a;
    if (!r.Take('-') || !r.Number(1, 2, b) || !r.Take('-') || !r.Number(1, 2, c)) return false;
    month = b;
    day = c;
  } else {
    if (r.i - start > 2 || !r.Take('/') || !r.Number(1, 2, b) || !r.Take('/') || !r.Number(4, 4, c)) return false;
    month = a;
    day = b;
    year = c;
  }
  int64_t hour = 0, minute = 0, second = 0, fraction = 0;
  if (!r.End()) {
    const size_t before = r.i;
    // The letter T may part date and time only in the year-first form; elsewhere it takes a space
    // or tab.
    if (!(iso && r.Take('T'))) r.SkipSpaces();
    if (r.i == before) return false;  // the time must be set apart from the date
    if (!r.End() && !ParseTime(r, hour, minute, second, fraction)) return false;
  }
  r.SkipSpaces();
  if (!r.End()) return false;
  // Tested here because the constructor would throw, while this method reports bad input by
  // returning false and leaves out unchanged.
  if (!IsValid(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
               static_cast<int>(minute), static_cast<int>(second)))
    return false;
  // The fraction is added afterwards as ticks, since the constructor takes nothing finer than
  // milliseconds.
  out = DateTime(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
                 static_cast<int>(minute), static_cast<int>(second))
            .AddTicks(fraction);
  return true;
}

}  // namespace tw
