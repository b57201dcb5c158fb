/*
 * Drives a trapped shark's animation and water effects from the player's distance. Awake hands two
 * hooks to the SharkStackPulledAgent on the same object: one puts the water effects out, the other
 * plays a splash for the landing. Start looks the player up by tag if none is set, and Update does
 * nothing without one.
 */
#include "sharks/SharkInTrapController.h"

#include "core/GAMEPLAY_CONSTANTS.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/ParticleEffect.h"
#include "rescue/SharkStackPulledAgent.h"

namespace tw {

void SharkInTrapController::Awake() {
  // The pulled agent calls back into the trap's side when it is thrown and when it lands.
  if (auto* pulled = gameObject().GetComponent<SharkStackPulledAgent>()) {
    // The hooks hold a Ref, so calling one after this component is gone does nothing.
    Ref<SharkInTrapController> self = this;
    pulled->disableTrapVFX = [self] {
      if (self) self->DisableVFX();
    };
    pulled->playTrapLandingVFX = [self] {
      if (self) self->PlayLandingOnBeachEffect();
    };
  }
}

void SharkInTrapController::Start() {
  if (!playerTransform) playerTransform = scene().FindWithTag(GAMEPLAY_CONSTANTS::PLAYER_TAG);
}

void SharkInTrapController::Update() {
  const GameObject* player = playerTransform.Get();
  if (!player) return;
  const float d = Vec3::Distance(transform().Position(), player->transform().Position());
  // isRampaging makes the changes happen on crossing the range, not on each frame. With
  // rampageRange 10, a distance of 10 starts the thrashing and 10.1 ends it.
  if (d <= rampageRange && !isRampaging) {
    if (Animator* a = animator.Get()) a->SetBool("Rampage", true);
    if (GameObject* splash = waterEffects_1.Get()) splash->SetActive(true);
    isRampaging = true;
  } else if (d > rampageRange && isRampaging) {
    if (Animator* a = animator.Get()) a->SetBool("Rampage", false);
    if (GameObject* splash = waterEffects_1.Get()) splash->SetActive(false);
    isRampaging = false;
  }
}

void SharkInTrapController::HashState(StateHash& hash) const { hash.Add(isRampaging); }

void SharkInTrapController::DisableVFX() {
  if (GameObject* o = waterEffects_0.Get()) o->SetActive(false);
  if (GameObject* o = waterEffects_1.Get()) o->SetActive(false);
}

// The splash stays on the beach while the shark goes back to its trap.
void SharkInTrapController::PlayLandingOnBeachEffect() {
  ParticleEffect* effect = landingEffect.Get();
  if (!effect) return;
  Transform& t = effect->transform();
  // LandingOnBeach has switched the shark's object off before it calls this, so the effect is
  // detached first; left under that object it would be inactive too.
  t.SetParent(nullptr, true);
  t.SetPosition(transform().Position());
  effect->Play();
}

}  // namespace tw
