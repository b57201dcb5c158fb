#pragma once
#include <cstdint>

namespace tw {

// Game time for one run. Hosts feed the real frame time; everything else is derived:
// scaled frame time, the fixed physics step and its accumulator, time since start.
// At a time scale of 0 the frame time is 0, physics steps stop and game-time waits stand
// still, while real (unscaled) time and real-time waits go on.
class Time {
 public:
  static Time& Get();

  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The frame time the host fed this frame, exactly (negative times read 0): what a recording keeps.
  double HostDeltaTime() const { return hostDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Seconds of game time since start; inside a physics step, the time of that step.
  double TimeSinceStart() const { return inFixedStep_ ? fixedTime_ : time_; }
  double FixedTime() const { return fixedTime_; }
  double RealtimeSinceStartup() const { return realTime_; }
  double UnscaledTime() const { return realTime_; }
  int64_t FrameCount() const { return frameCount_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  // The most physics steps one frame runs: the longest frame counted, in fixed steps.
  int MaximumFixedStepsPerFrame() const;
  bool InFixedStep() const { return inFixedStep_; }

  // Driven by the engine's frame loop.
  void BeginFrame(double realDelta);
  // True while another physics step is due; advances the fixed clock.
  bool NextFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double hostDeltaTime_ = 0;
  double time_ = 0;
  double fixedTime_ = 0;
  double realTime_ = 0;
  double accumulator_ = 0;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  int stepsThisFrame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace tw
