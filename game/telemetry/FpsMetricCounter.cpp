/*
 * Counts frames and real time, and turns them into a rounded average on pause or quit. Each report
 * empties both counters, so it covers only the stretch since the last one.
 */
#include "telemetry/FpsMetricCounter.h"

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "telemetry/Statistics.h"

namespace tw {

int FpsMetricCounter::AverageOf(int frames, double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return -1;
  const double rate = static_cast<double>(frames) / seconds;
  // Halves go to the even neighbour (59.5 → 60, 58.5 → 58).
  const double rounded = rate - std::floor(rate) == 0.5 ? 2.0 * std::round(rate / 2.0) : std::round(rate);
  // Capped before the cast, since converting a double beyond the range of int is undefined.
  return rounded >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(rounded);
}

void FpsMetricCounter::Update() {
  // Unscaled time keeps a slowed or stopped game clock from distorting the rate.
  _timeAccumulator += Time::Get().UnscaledDeltaTime();
  ++_frameCounter;
}

void FpsMetricCounter::OnApplicationPause(bool paused) {
  if (paused) Report();
}

void FpsMetricCounter::OnApplicationQuit() { Report(); }

void FpsMetricCounter::Report() {
  const int average = AverageOf(_frameCounter, _timeAccumulator);
  _frameCounter = 0;
  _timeAccumulator = 0;
  if (average < 0) return;
  if (Statistics* statistics = Statistics::Instance()) statistics->SetMetric("average_fps", average);
}

}  // namespace tw
