/*
 * Updates the launch counters and dates in the statistics store, then reports the first tutorial
 * step; without a store it does neither.
 */
#include "telemetry/SessionMetricsHandler.h"

#include "platform/clock/Clock.h"
#include "telemetry/Statistics.h"
#include "telemetry/TutorialStep.h"

namespace tw {

void SessionMetricsHandler::Awake() {
  Statistics* statistics = Statistics::Instance();
  if (!statistics) return;
  const DateTime today = Clock::Get().Today();
  statistics->SetMetricOnce("reg_day", today, DateTimeFormat::Date);
  DateTime lastDay;
  // Has to come before "last_day" is overwritten below, or a new day would never be counted.
  if (!statistics->TryGetDateMetric("last_day", lastDay) || lastDay.Ticks() != today.Ticks())
    statistics->AddMetric("days_in_game", 1);
  statistics->SetMetric("last_day", today, DateTimeFormat::Date);
  statistics->AddMetric("session_count", 1);
  TutorialStep::Send("010", "app_run");
}

}  // namespace tw
