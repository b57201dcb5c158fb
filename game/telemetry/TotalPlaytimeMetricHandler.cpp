/*
 * Adds up unscaled frame time and passes each completed minute to the statistics store.
 */
#include "telemetry/TotalPlaytimeMetricHandler.h"

#include "platform/core/Time.h"
#include "telemetry/Statistics.h"

namespace tw {

void TotalPlaytimeMetricHandler::Awake() {
  Statistics* statistics = Statistics::Instance();
  if (!statistics) return;
  // Resumes on a whole minute: 12 saved minutes give 720 seconds.
  _seconds = static_cast<float>(statistics->GetIntMetric("mins_in_game", 0)) * 60.0f;
  statistics->SetMetricOnce("mins_in_game", 0);
}

void TotalPlaytimeMetricHandler::Update() {
  const float before = _seconds;
  _seconds += Time::Get().UnscaledDeltaTime();
  const int minutesBefore = static_cast<int>(before / 60.0f);
  const int minutesNow = static_cast<int>(_seconds / 60.0f);
  // Going from 119.9 to 120.1 seconds moves the count from 1 to 2 and adds 1; a very long frame
  // adds several minutes at once.
  if (minutesNow > minutesBefore)
    if (Statistics* statistics = Statistics::Instance())
      statistics->AddMetric("mins_in_game", minutesNow - minutesBefore);
}

}  // namespace tw
