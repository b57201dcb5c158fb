/*
 * Listens to the button on its own object while enabled and starts the clip as a sequence on each
 * click; with no button or no animation it does nothing.
 */
#include "interface/PlayAnimOnClick.h"

#include "core/AnimationExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Button.h"

namespace tw {

void PlayAnimOnClick::OnEnable() {
  if (Button* button = gameObject().GetComponent<Button>()) click_ = button->onClick.Subscribe([this] { Play(); });
}

void PlayAnimOnClick::OnDisable() { click_.Reset(); }

void PlayAnimOnClick::Play() {
  if (LegacyAnimation* a = anim.Get()) StartSequence(AnimationExtensions::Play(*a, animName, false));
}

}  // namespace tw
