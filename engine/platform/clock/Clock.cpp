/*
 * Tells the time from the system clock, or from a stored value while one is set. SetNow and
 * Advance store universal ticks and UtcNow reads them, so the local readings built on it follow
 * the fixed time too.
 */
#include "platform/clock/Clock.h"

#include <chrono>

#include "platform/core/Engine.h"

namespace tw {

Clock& Clock::Get() { return Engine::Current().Service<Clock>(); }

DateTime Clock::SystemUtcNow() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(DateTime::kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime Clock::UtcNow() const {
  if (fixedUtcTicks_) return DateTime(*fixedUtcTicks_, DateTimeKind::Utc);
  return SystemUtcNow();
}

void Clock::SetNow(DateTime now) {
  if (now.Kind() != DateTimeKind::Utc) now = now.WithKind(DateTimeKind::Local).ToUniversalTime();
  fixedUtcTicks_ = now.Ticks();
}

void Clock::Advance(TimeSpan by) { fixedUtcTicks_ = UtcNow().Add(by).Ticks(); }

}  // namespace tw
