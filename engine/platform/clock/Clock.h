#pragma once
#include <optional>

#include "platform/clock/DateTime.h"
#include "platform/clock/TimeSpan.h"

namespace tw {

// The wall clock and calendar: the system clock, or a fixed time that tests set and move on.
// Game code reads the wall clock only through here.
class Clock {
 public:
  Clock() = default;
  // The current engine's service.
  static Clock& Get();

  // Local time (kind Local).
  DateTime Now() const { return UtcNow().ToLocalTime(); }
  // Universal time (kind Utc).
  DateTime UtcNow() const;
  // Local midnight of today.
  DateTime Today() const { return Now().Date(); }

  // Stops the clock at `now`: a universal time as it is, a local or unspecified one as local time.
  void SetNow(DateTime now);
  // Moves the clock on (stopping it at the current time first if it was running).
  void Advance(TimeSpan by);
  // Back to the system clock.
  void UseSystemTime() { fixedUtcTicks_.reset(); }
  bool IsFixed() const { return fixedUtcTicks_.has_value(); }

  static DateTime SystemUtcNow();

 private:
  std::optional<int64_t> fixedUtcTicks_;
};

}  // namespace tw
