/*
 * Keeps a running total of play seconds, loaded from the saved minutes in Awake, and adds to the
 * metric only when a whole minute is crossed.
 */
#include "telemetry/TotalPlaytimeMetricHandler.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Time.h"
#include "telemetry/Statistics.h"

namespace tw {

void TotalPlaytimeMetricHandler::Awake() {
  Statistics* statistics = Statistics::Instance();
  if (!statistics) return;
  _seconds = static_cast<double>(statistics->GetIntMetric("mins_in_game", 0)) * 60.0;
  statistics->SetMetricOnce("mins_in_game", 0);
}

void TotalPlaytimeMetricHandler::Update() {
  const double before = _seconds;
  _seconds += Time::Get().UnscaledDeltaTime();
  // 64-bit minutes: a stored total near the int limit must not overflow the conversion.
  const auto minutesBefore = static_cast<int64_t>(before / 60.0);
  const auto minutesNow = static_cast<int64_t>(_seconds / 60.0);
  // A frame from 119.99 s to 120.01 s goes from minute 1 to 2 and adds 1; a frame inside a minute
  // adds nothing.
  if (minutesNow > minutesBefore)
    if (Statistics* statistics = Statistics::Instance())
      statistics->AddMetric("mins_in_game", static_cast<int>(std::min<int64_t>(minutesNow - minutesBefore, 1 << 30)));
}

}  // namespace tw
