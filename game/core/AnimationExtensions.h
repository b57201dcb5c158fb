#pragma once
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tw {

class LegacyAnimation;
struct AnimationClip;

// Plays a legacy clip as a timed sequence the caller starts (Component::StartSequence).
// With useTimeScale the clip plays the ordinary way, following game time and freezing with the
// pause, and the sequence ends at once without calling onComplete. Without it the clip is
// stepped in real time at the end of every frame, so it runs while the game is paused; a clip
// that does not loop stops at its end, and onComplete runs one frame after its last pose.
class AnimationExtensions {
 public:
  static Sequence Play(LegacyAnimation& animation, std::string clipName, bool useTimeScale,
                       std::function<void()> onComplete = nullptr);
  static Sequence Play(LegacyAnimation& animation, const AnimationClip& clip, bool useTimeScale,
                       std::function<void()> onComplete = nullptr);

 private:
  static Sequence PlayRealtime(Ref<LegacyAnimation> animation, std::string clipName, std::function<void()> onComplete);
};

}  // namespace tw
