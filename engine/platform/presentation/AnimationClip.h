#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/presentation/AnimationCurve.h"

namespace tw {

// What a clip does when its time runs past its length.
enum class WrapMode {
  Once,          // stops and rewinds at the end
  Loop,          // starts again from 0
  PingPong,      // runs back and forth
  ClampForever,  // holds the last pose and keeps playing
};

// Which transform value a clip curve drives (local values).
enum class ClipProperty { UniformScale, ScaleX, ScaleY, ScaleZ, PositionX, PositionY, PositionZ };

struct ClipCurve {
  ClipProperty property = ClipProperty::UniformScale;
  AnimationCurve curve;
};

// A legacy clip: a name, a length in seconds, a wrap mode and optional curves on the
// transform (pulse, pop-in) that Sample applies.
struct AnimationClip {
  std::string name;
  float length = 1;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<ClipCurve> curves;
};

// The playback state of one clip in a LegacyAnimation.
class AnimationState {
  AnimationClip clip_;  // first: the wrap mode below starts from it

 public:
  explicit AnimationState(AnimationClip clip) : clip_(std::move(clip)), wrapMode(clip_.wrapMode) {}

  const std::string& Name() const { return clip_.name; }
  const AnimationClip& Clip() const { return clip_; }
  float Length() const { return clip_.length; }

  // time / length; may exceed 1 for looping clips. Setting it sets `time`.
  float NormalizedTime() const { return clip_.length > 0 ? time / clip_.length : 0.0f; }
  void SetNormalizedTime(float n) { time = n * clip_.length; }
  // The time inside the clip that `time` maps to under the wrap mode (0..length).
  float WrappedTime() const;

  // Seconds since the clip started (unwrapped for Loop, PingPong and ClampForever).
  float time = 0;
  // Multiplies the game time the component advances it by; 0 for a caller that drives `time` itself.
  float speed = 1;
  float weight = 1;
  // Playing. The component's per-frame step advances only enabled states.
  bool enabled = false;
  WrapMode wrapMode;
};

}  // namespace tw
