/*
 * Plays a clip in scaled time, where the component advances it, or in real time, where a coroutine
 * sets the clip's time and samples it once a frame.
 */
#include "core/AnimationExtensions.h"

#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/AnimationClip.h"
#include "platform/presentation/LegacyAnimation.h"

namespace tw {
namespace {
Sequence Done() { co_return; }
}  // namespace

Sequence AnimationExtensions::Play(LegacyAnimation& animation, std::string clipName, bool useTimeScale,
                                   std::function<void()> onComplete) {
  if (useTimeScale) {
    animation.Play(clipName);
    return Done();
  }
  // The coroutine outlives this call, so it takes its own name and callback, and a Ref that can
  // tell when the animation is gone.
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
  // This sequence drives the clip's time; the component must not advance it as well.
  const float previousSpeed = state->speed;
  state->speed = 0;
  double last = Time::Get().RealtimeSinceStartup();
  double progress = 0;
  for (;;) {
    if (!animation) co_return;  // the animation went away with its object
    // Looked up again after each wait, since the clip may have been removed meanwhile.
    state = animation->State(clipName);
    if (!state) co_return;
    double now = Time::Get().RealtimeSinceStartup();
    progress += now - last;
    last = now;
    const float length = state->Length();
    state->enabled = true;
    // Time stops at the clip's end: with length 1, progress 0.98 plus a 0.05 frame gives 1.03, and
    // 1 is sampled.
    state->time = length > 0 ? static_cast<float>(progress < length ? progress : length) : 0.0f;
    animation->Sample();
    if (progress >= length) {
      // A looping clip restarts at 0 and never reaches the callback; the length check lets an
      // empty one finish instead of looping forever.
      if (state->wrapMode == WrapMode::Loop && length > 0) {
        progress = 0;
      } else {
        state->enabled = false;
        state->speed = previousSpeed;
        break;
      }
    }
    co_await EndOfFrame();
  }
  co_await NextFrame();
  if (onComplete) onComplete();
}

}  // namespace tw
