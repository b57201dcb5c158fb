/*
 * Switches a list of effect objects by the shark's state: on for Eating, off for every other
 * state. They start off, and changes are heard only between enable and disable, so one missed
 * while disabled is not made up for on enabling.
 */
#include "sharks/SharkParticleController.h"

#include "platform/core/GameObject.h"
#include "sharks/SharkController.h"

namespace tw {

void SharkParticleController::Awake() {
  if (!sharkController) sharkController = gameObject().GetComponent<SharkController>();
  SetParticles(false);
}

void SharkParticleController::OnEnable() {
  if (SharkController* shark = sharkController.Get())
    stateChanged_ =
        shark->OnSharkStateChanged.Subscribe([this](SharkState state) { SetParticles(state == SharkState::Eating); });
}

void SharkParticleController::OnDisable() { stateChanged_.Reset(); }

void SharkParticleController::SetParticles(bool active) {
  for (const auto& p : particles)
    if (GameObject* o = p.Get()) o->SetActive(active);
}

}  // namespace tw
