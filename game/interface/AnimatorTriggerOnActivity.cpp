/*
 * Looks the animator up once at creation and sets one trigger at each enable and the other at each
 * disable; with no animator, both do nothing.
 */
#include "interface/AnimatorTriggerOnActivity.h"

#include "platform/core/GameObject.h"
#include "platform/presentation/Animator.h"

namespace tw {

void AnimatorTriggerOnActivity::Awake() { _animator = gameObject().GetComponent<Animator>(); }

void AnimatorTriggerOnActivity::OnEnable() {
  if (Animator* a = _animator.Get()) a->SetTrigger(_triggerOnEnable);
}

void AnimatorTriggerOnActivity::OnDisable() {
  if (Animator* a = _animator.Get()) a->SetTrigger(_triggerOnDisable);
}

}  // namespace tw
