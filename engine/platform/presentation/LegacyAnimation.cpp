/*
 * Plays named clips by writing their curves to this object's local position and scale. Play
 * selects one state and samples it immediately; Update then advances enabled states and samples
 * them again. Whether a state plays is held in its `enabled` flag, which callers can also reach
 * through the returned state.
 */
#include "platform/presentation/LegacyAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/diagnostics/Log.h"

namespace tw {

AnimationState& LegacyAnimation::AddClip(AnimationClip newClip) {
  // Has to read the name before the clip is moved from below.
  if (clip.empty()) clip = newClip.name;
  for (auto& s : states_) {
    // Assigning into the existing object keeps references handed out earlier valid, though their
    // time, speed and other settings are replaced too.
    if (s->Name() == newClip.name) {
      *s = AnimationState(std::move(newClip));
      return *s;
    }
  }
  states_.push_back(std::make_unique<AnimationState>(std::move(newClip)));
  return *states_.back();
}

AnimationState* LegacyAnimation::State(std::string_view name) {
  for (auto& s : states_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

const AnimationState* LegacyAnimation::State(std::string_view name) const {
  for (auto& s : states_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

bool LegacyAnimation::Play() {
  if (clip.empty()) {
    autoplayPending_ = false;
    LogWarning("Animation on '{}' has no default clip to play", gameObject().Name());
    return false;
  }
  return Play(clip);
}

bool LegacyAnimation::Play(std::string_view name) {
  // Cancelled even if the name turns out to be unknown, so a failed Play also prevents the
  // automatic one.
  autoplayPending_ = false;
  AnimationState* target = State(name);
  if (!target) {
    LogWarning("The animation state {} could not be played because it couldn't be found! (on '{}')", name,
               gameObject().Name());
    return false;
  }
  for (auto& s : states_) {
    if (s.get() != target && s->enabled) {
      s->enabled = false;
      s->time = 0;
    }
  }
  if (!target->enabled) {
    target->time = 0;
    target->enabled = true;
  }
  // Shows the pose now instead of after the next Update.
  Sample();
  return true;
}

void LegacyAnimation::Stop() {
  autoplayPending_ = false;
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
  }
}

void LegacyAnimation::Stop(std::string_view name) {
  autoplayPending_ = false;
  if (AnimationState* s = State(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

void LegacyAnimation::Rewind(std::string_view name) {
  // Leaves the state playing or stopped as it was; the transform changes only at the next sample.
  if (AnimationState* s = State(name)) s->time = 0;
}

bool LegacyAnimation::IsPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
  const AnimationState* s = State(name);
  return s && s->enabled;
}

// Weight only switches a state on or off here; poses aren't mixed. With several states enabled,
// the one added last wins on any axis they share.
void LegacyAnimation::Apply(const AnimationState& state) {
  if (state.Clip().curves.empty() || state.weight <= 0) return;
  float t = state.WrappedTime();
  Transform& tr = transform();
  // Starting from the current values lets axes without a curve keep what they have.
  Vec3 scale = tr.LocalScale();
  Vec3 position = tr.LocalPosition();
  for (const ClipCurve& c : state.Clip().curves) {
    float v = c.curve.Evaluate(t);
    switch (c.property) {
      case ClipProperty::UniformScale:
        scale = {v, v, v};
        break;
      case ClipProperty::ScaleX:
        scale.x = v;
        break;
      case ClipProperty::ScaleY:
        scale.y = v;
        break;
      case ClipProperty::ScaleZ:
        scale.z = v;
        break;
      case ClipProperty::PositionX:
        position.x = v;
        break;
      case ClipProperty::PositionY:
        position.y = v;
        break;
      case ClipProperty::PositionZ:
        position.z = v;
        break;
    }
  }
  tr.SetLocalScale(scale);
  tr.SetLocalPosition(position);
}

void LegacyAnimation::Sample() {
  ++sampleCount_;
  for (auto& s : states_)
    if (s->enabled) Apply(*s);
}

void LegacyAnimation::OnEnable() {
  // Clips are often added after the component; the clip is looked up when the autoplay runs.
  autoplayPending_ = playAutomatically;
}

void LegacyAnimation::Update() {
  if (autoplayPending_) {
    autoplayPending_ = false;
    if (playAutomatically && !clip.empty()) Play();
  }
  float dt = Time::Get().DeltaTime();
  bool any = false;
  for (auto& s : states_) {
    if (!s->enabled) continue;
    any = true;
    s->time += dt * s->speed;
    // A step past either end is clamped first: with length 1, time 0.95 and a step of 0.1, the
    // pose is taken at 1, not 1.05. Time below zero comes from negative speed.
    if (s->wrapMode == WrapMode::Once && (s->time >= s->Length() || s->time < 0)) {
      // Show the end pose, then stop and rewind.
      s->time = s->time < 0 ? 0 : s->Length();
      // Applied directly because the state is disabled next and Sample would skip it.
      Apply(*s);
      s->enabled = false;
      s->time = 0;
    }
  }
  if (any) Sample();
}

}  // namespace tw
