#include "core/AnimationExtensions.h"

#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/AnimationClip.h"
#include "platform/presentation/LegacyAnimation.h"

namespace tw {
namespace {
Sequence Done() { co_return; }

// While a real-time player drives a clip it holds the clip's speed at 0 so the component does not
// advance it as well. This hands the speed back however the player ends: at the clip's end, or
// stopped half-way with its object; otherwise the clip would stay frozen for ordinary plays.
// A player that starts while another already drives the clip leaves the hand-back to that one.
class ClipSpeedHold {
 public:
  ClipSpeedHold(Ref<LegacyAnimation> animation, std::string_view clipName, AnimationState& state)
      : animation_(animation), clipName_(clipName), previous_(state.speed), owner_(state.speed != 0) {
    state.speed = 0;
  }
  ClipSpeedHold(const ClipSpeedHold&) = delete;
  ClipSpeedHold& operator=(const ClipSpeedHold&) = delete;
  ~ClipSpeedHold() { Release(); }
  void Release() {
    if (!owner_) return;
    owner_ = false;
    if (!animation_) return;
    if (AnimationState* state = animation_->State(clipName_)) state->speed = previous_;
  }

 private:
  Ref<LegacyAnimation> animation_;
  std::string_view clipName_;
  float previous_;
  bool owner_;
};
}  // namespace

Sequence AnimationExtensions::Play(LegacyAnimation& animation, std::string clipName, bool useTimeScale,
                                   std::function<void()> onComplete) {
  if (useTimeScale) {
    animation.Play(clipName);
    return Done();
  }
  return PlayRealtime(Ref<LegacyAnimation>(&animation), std::move(clipName), std::move(onComplete));
}

Sequence AnimationExtensions::Play(LegacyAnimation& animation, const AnimationClip& clip, bool useTimeScale,
                                   std::function<void()> onComplete) {
  return Play(animation, clip.name, useTimeScale, std::move(onComplete));
}

Sequence AnimationExtensions::PlayRealtime(Ref<LegacyAnimation> animation, std::string clipName,
                                           std::function<void()> onComplete) {
  if (!animation || !animation->Play(clipName)) co_return;
  AnimationState* state = animation->State(clipName);
  ClipSpeedHold hold(animation, clipName, *state);
  double last = Time::Get().RealtimeSinceStartup();
  double progress = 0;
  for (;;) {
    if (!animation) co_return;  // the animation went away with its object
    state = animation->State(clipName);
    if (!state) co_return;
    double now = Time::Get().RealtimeSinceStartup();
    progress += now - last;
    last = now;
    const float length = state->Length();
    state->enabled = true;
    state->time = length > 0 ? static_cast<float>(progress < length ? progress : length) : 0.0f;
    animation->Sample();
    if (progress >= length) {
      if (state->wrapMode == WrapMode::Loop && length > 0) {
        progress = 0;
      } else {
        state->enabled = false;
        hold.Release();
        break;
      }
    }
    co_await EndOfFrame();
  }
  co_await NextFrame();
  if (onComplete) onComplete();
}

}  // namespace tw
