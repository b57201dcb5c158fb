#include "core/AnimationController.h"

#include "core/AnimationExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/LegacyAnimation.h"

namespace tw {

void AnimationController::Awake() {
  animationComponent = gameObject().GetComponent<LegacyAnimation>();
  if (animationComponent) animationComponent->playAutomatically = false;
}

void AnimationController::OnEnable() {
  if (!autoplayOnEnable || !animationComponent) return;
  // timeUnscaled goes in as the player's useTimeScale argument, as the scenes were tuned with.
  StartSequence(AnimationExtensions::Play(*animationComponent, animationName, timeUnscaled));
}

}  // namespace tw
