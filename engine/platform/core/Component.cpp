/*
 * Switches a component on and off and runs its timed sequences. onEnableCalled_ remembers that
 * OnEnable has run without its OnDisable, and SetEnabled uses it to keep the two calls paired.
 * Sequences run on the scene's runner with the component as owner, and Invoke is one of them.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"

namespace tw {

namespace {
// Taken by value, so the coroutine holds its own action while it waits.
Sequence DelayedCall(std::function<void()> action, float delay) {
  co_await Wait(delay);
  action();
}
}  // namespace

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::IsActiveAndEnabled() const { return onEnableCalled_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake only the flag changes; nothing is listed or called.
  if (!awoken_ || destroyRequested_) return;
  if (enabled) {
    if (!onEnableCalled_ && owner_->ActiveInHierarchy()) {
      onEnableCalled_ = true;
      scene().List(*this);
      OnEnable();
      if (!started_) scene().QueueStart(*this);
    }
  } else if (onEnableCalled_) {
    // Cleared first, so OnDisable already sees IsActiveAndEnabled as false.
    onEnableCalled_ = false;
    scene().Unlist(*this);
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  // An object whose destroy handlers have begun starts nothing: its sequences were already
  // stopped, and one started now would outlive it.
  if (owner_->destroyHandled_) return {};
  // enabled_ is not tested: a disabled component on an active object can still start sequences.
  if (!awoken_ || destroyRequested_ || !owner_->ActiveInHierarchy()) {
    LogWarning("Sequence couldn't be started because the object '" + owner_->Name() + "' is inactive");
    return {};
  }
  return scene().Sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) { scene().Sequences().Stop(handle); }

void Component::StopAllSequences() { scene().Sequences().StopAllOf(this); }

SequenceHandle Component::Invoke(std::function<void()> action, float delay) {
  return StartSequence(DelayedCall(std::move(action), delay));
}

}  // namespace tw
