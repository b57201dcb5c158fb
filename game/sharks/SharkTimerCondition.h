#pragma once
#include <vector>

#include "core/BaseCondition.h"
#include "platform/core/Event.h"

namespace tw {

// Reached after a random wait, and again after a fresh wait once each shark attack event ends:
// it spaces the attacks out. The waits run from `_minTime` in steps of 30 s, below `_maxTime`.
// It never raises; the population reads it every frame. With no waits to choose from (the
// bounds the wrong way round) it says so once and is never reached.
class SharkTimerCondition : public BaseCondition {
 public:
  static constexpr int kStep = 30;

  int _minTime = 120;
  int _maxTime = 360;

  const std::vector<float>& Timers() const { return _timers; }
  bool IsReached() const override { return _isReached; }

  // The waits the bounds give: minTime, minTime + 30, ... while below maxTime.
  static std::vector<float> BuildTimers(int minTime, int maxTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void SetIsReached(bool value) override { _isReached = value; }

 private:
  Sequence AwaitRoutine();
  void Restart();

  std::vector<float> _timers;
  SequenceHandle _awaitRoutine;
  bool _isReached = false;
  Subscription attackEnded_;
};

}  // namespace tw
