/*
 * Maps a state's running time into its clip by wrap mode.
 */
#include "platform/presentation/AnimationClip.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace tw {

float AnimationState::WrappedTime() const {
  float length = clip_.length;
  if (length <= 0) return 0;
  switch (wrapMode) {
    case WrapMode::Loop: {
      float t = std::fmod(time, length);
      // fmod keeps the sign: for length 2, time -0.5 becomes 1.5.
      return t < 0 ? t + length : t;
    }
    case WrapMode::PingPong: {
      float period = 2 * length;
      float t = std::fmod(time, period);
      if (t < 0) t += period;
      // The second half runs backwards: length 2 and time 3 give 4 - 3 = 1.
      return t <= length ? t : period - t;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return Mathf::Clamp(time, 0.0f, length);
}

}  // namespace tw
