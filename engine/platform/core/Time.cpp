#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace tw {

Time& Time::Get() { return Engine::Current().time(); }

void Time::BeginFrame(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  ++frameCount_;
  hostDeltaTime_ = realDelta;
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  realTime_ += realDelta;
  double scaled = std::min(realDelta, static_cast<double>(maximumDeltaTime_)) * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
}

bool Time::NextFixedStep() {
  // A small tolerance keeps 0.02 s steps from slipping a frame on float rounding.
  if (timeScale_ <= 0 || accumulator_ + 1e-9 < fixedDeltaTime_) {
    inFixedStep_ = false;
    return false;
  }
  accumulator_ -= fixedDeltaTime_;
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

}  // namespace tw
