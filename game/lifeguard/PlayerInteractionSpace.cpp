/*
 * Turns the trigger callbacks of the lifeguard's collider into start, interacting and end events.
 * Entering and leaving reset the counter, the flag, the bar and the lifeguard's fill and play a
 * marker clip; staying raises the interacting event only while nobody steers.
 */
#include "lifeguard/PlayerInteractionSpace.h"

#include "core/GameLayers.h"
#include "core/StaticScriptableGetter.h"
#include "lifeguard/PlayerInteractionCollider.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/RectTransform.h"

namespace tw {

void PlayerInteractionSpace::Awake() {
  _collider = gameObject().GetComponent<Collider>();
  if (Collider* c = _collider.Get()) {
    if (!c->isTrigger) {
      LogError("Collider not trigger, setted to trigger. Object name: " + gameObject().Name());
      c->isTrigger = true;
    }
  } else {
    LogError("PlayerInteractionSpace on '{}': no collider; the lifeguard cannot be noticed", gameObject().Name());
  }
  if (auto settings = StaticScriptableGetter::Settings()) interactionTime = settings->DelayBeforeInteracting();
  // Must be read before the bar is squeezed to 0 on the next line, or the stored finish scale
  // would be 0.
  if (RectTransform* bar = fillProgressTrans.Get()) fillProgressTransFinishScaleX = bar->transform().LocalScale().x;
  SetBarScaleX(0);
}

bool PlayerInteractionSpace::IsLifeguard(const Collider& other) {
  return other.gameObject().Layer() == Layers::PlayerInteractionCollider;
}

void PlayerInteractionSpace::SetBarScaleX(float x) {
  if (RectTransform* bar = fillProgressTrans.Get()) {
    Vec3 s = bar->transform().LocalScale();
    bar->transform().SetLocalScale({x, s.y, s.z});
  }
}

void PlayerInteractionSpace::SetLifeguardFill(float amount) {
  if (PlayerInteractionCollider* lifeguard = PlayerInteractionCollider::Instance()) lifeguard->FilledImageValue(amount);
}

void PlayerInteractionSpace::PlayClip(const char* name) {
  for (auto& a : anim)
    if (LegacyAnimation* animation = a.Get()) animation->Play(name);
}

void PlayerInteractionSpace::OnTriggerEnter(Collider& other) {
  if (!IsLifeguard(other)) return;
  interactTimeCounter = 0;
  OnSpaceStartInteract.Raise();
  wasFilledImageActivated = false;
  SetLifeguardFill(0);
  SetBarScaleX(0);
  PlayClip(kStartClip);
}

void PlayerInteractionSpace::OnTriggerStay(Collider& other) {
  if (!IsLifeguard(other)) return;
  PlayerUserInputController* input = PlayerUserInputController::Instance();
  // A missing or disabled input counts as standing still, so the interaction goes on when the
  // controls are taken away.
  if (input && input->Enabled() && input->Steering()) return;  // still being steered
  // Raised again on each stay callback without steering, not once per visit.
  OnSpaceInteracting.Raise();
  // Remains set if steering resumes inside the area; entering or leaving clears it.
  wasFilledImageActivated = true;
  SetLifeguardFill(0);
  SetBarScaleX(0);
}

void PlayerInteractionSpace::OnTriggerExit(Collider& other) {
  if (!IsLifeguard(other)) return;
  interactTimeCounter = 0;
  OnSpaceEndInteract.Raise();
  wasFilledImageActivated = false;
  // The counter is 0 by now, so the fill is 0 either way; the check avoids 0 / 0 when no settings
  // gave a time.
  SetLifeguardFill(interactionTime > 0 ? interactTimeCounter / interactionTime : 0.0f);
  SetBarScaleX(0);
  PlayClip(kEndClip);
}

}  // namespace tw
