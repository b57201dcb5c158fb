/*
 * Fetches the animator before AwakeMethod, so derived drivers can already use it there.
 */
#include "population/AnimatorControllerBase.h"

#include "platform/core/GameObject.h"
#include "platform/presentation/Animator.h"

namespace tw {

void AnimatorControllerBase::Awake() {
  animator = gameObject().GetComponent<Animator>();
  AwakeMethod();
}

}  // namespace tw
