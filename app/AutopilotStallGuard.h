#pragma once
#include <array>

namespace tw::app {

// The autopilot's rule against stalls: it keeps no target for long without progress. Progress is a
// measure that falls by a step (the distance to a place, or minus the money a site has taken);
// when it has not for a while the finger is lifted and put down again, so the stick starts afresh,
// and when it still has not the target is given up and barred for a while. Time the controls are
// the game's (a throw, a reanimation, a close-up) counts for nothing.
class AutopilotStallGuard {
 public:
  enum class Verdict { Go, Lift, GiveUp };

  static constexpr float kStep = 0.5f;
  static constexpr double kLiftAfter = 2;
  static constexpr double kGiveUpAfter = 6;
  static constexpr double kBarredFor = 30;

  // The target `key` is pursued at `now` with its measure at `measure`.
  Verdict Observe(const void* key, float measure, double now);
  // The controls are not the autopilot's at `now`: the wait starts over.
  void Hold(double now) { since_ = now; }
  // Nothing is pursued: the next target starts afresh.
  void Clear() { key_ = nullptr; }
  // The target was given up and its bar has not run out.
  bool Barred(const void* key, double now) const;

 private:
  struct Bar {
    const void* key = nullptr;
    double until = 0;
  };
  void BarTarget(const void* key, double now);

  const void* key_ = nullptr;
  float best_ = 0;
  double since_ = 0;
  bool lifted_ = false;
  // Few targets are given up at once; the oldest bar makes way (nothing allocates per frame).
  std::array<Bar, 16> barred_{};
};

}  // namespace tw::app
