#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace tw {

Time& Time::Get() { return Engine::Current().time(); }

void Time::BeginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  ++frameCount_;
  stepsThisFrame_ = 0;
  hostDeltaTime_ = realDelta;
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  realTime_ += realDelta;
  // The long-frame clamp bounds the frame in game time too: at a high time scale one slow
  // frame would otherwise owe hundreds of physics steps. A frame never owes more steps than the
  // longest frame counted holds, so game time and physics time stay together.
  const double maxSteps = MaximumFixedStepsPerFrame();
  double scaled = std::min(realDelta, static_cast<double>(maximumDeltaTime_)) * timeScale_;
  scaled = std::min(scaled, maxSteps * fixedDeltaTime_);
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
}

int Time::MaximumFixedStepsPerFrame() const {
  return static_cast<int>(std::ceil(maximumDeltaTime_ / fixedDeltaTime_ - 1e-6));
}

bool Time::NextFixedStep() {
  // A small tolerance keeps 0.02 s steps from slipping a frame on float rounding.
  if (timeScale_ <= 0 || accumulator_ + 1e-9 < fixedDeltaTime_) {
    inFixedStep_ = false;
    stepsThisFrame_ = 0;
    return false;
  }
  if (stepsThisFrame_ >= MaximumFixedStepsPerFrame()) {
    // Steps left over from earlier frames are dropped rather than piled onto this one.
    accumulator_ = 0;
    inFixedStep_ = false;
    stepsThisFrame_ = 0;
    return false;
  }
  ++stepsThisFrame_;
  accumulator_ -= fixedDeltaTime_;
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

}  // namespace tw
