/*
 * At most one wait runs at a time: enabling, and each end of an attack event, stops the old wait
 * before starting another. A finished wait raises the flag, which then stays up until an attack
 * event ends.
 */
#include "sharks/SharkTimerCondition.h"

#include "platform/diagnostics/Log.h"
#include "platform/random/Random.h"
#include "sharks/SharkManager.h"

namespace tw {

std::vector<float> SharkTimerCondition::BuildTimers(int minTime, int maxTime) {
  std::vector<float> timers;
  // With 120 and 360 the span is 240, so k runs from 0 to 7 and gives 120, 150, up to 330; 360
  // itself is left out. The wider type keeps bounds far apart from overflowing the subtraction.
  const long long span = static_cast<long long>(maxTime) - minTime;
  for (long long k = 0; span > 0 && kStep * k < span; ++k) timers.push_back(static_cast<float>(minTime + kStep * k));
  return timers;
}

void SharkTimerCondition::Awake() {
  _timers = BuildTimers(_minTime, _maxTime);
  if (_timers.empty())
    LogError("SharkTimerCondition: no waits between {} and {} s; shark attacks that need it never come", _minTime,
             _maxTime);
}

void SharkTimerCondition::OnEnable() {
  StopSequence(_awaitRoutine);  // a disable leaves the wait running; one wait at a time
  attackEnded_ = SharkManager::OnSharkAttackEventEnded.Subscribe([this] { Restart(); });
  _awaitRoutine = StartSequence(AwaitRoutine());
}

void SharkTimerCondition::OnDisable() { attackEnded_.Reset(); }

void SharkTimerCondition::Restart() {
  StopSequence(_awaitRoutine);
  SetIsReached(false);
  _awaitRoutine = StartSequence(AwaitRoutine());
}

Sequence SharkTimerCondition::AwaitRoutine() {
  if (_timers.empty()) co_return;
  const int index = Random::Get().Range(0, static_cast<int>(_timers.size()));
  co_await Wait(_timers[index]);
  SetIsReached(true);
}

}  // namespace tw
