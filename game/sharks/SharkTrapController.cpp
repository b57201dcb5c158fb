/*
 * A poll once a second fills the trap and a rescuer walking in empties it, with isEmpty as the
 * switch between the two. Filling closes the door and shows the shark; taking opens the door and
 * pulls the shark into the chain. The same shark object is used each time, so it has to be back
 * under the trap before it can turn up again.
 */
#include "sharks/SharkTrapController.h"

#include "core/CameraUtilities.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/random/Random.h"
#include "rescue/RescuerAgent.h"
#include "rescue/SharkStackPulledAgent.h"

namespace tw {

void SharkTrapController::Start() {
  if (!sharkStackPulledAgent) sharkStackPulledAgent = gameObject().GetComponent<SharkStackPulledAgent>();
  // The shark object is searched only when neither the set reference nor the trap's own object
  // gave an agent.
  if (GameObject* shark = sharkInTrap.Get(); !sharkStackPulledAgent && shark)
    sharkStackPulledAgent = shark->GetComponent<SharkStackPulledAgent>();
}

void SharkTrapController::OnEnable() {
  // The check keeps a second loop from starting beside one that still runs, which would double the
  // draws.
  if (!refill_.Running()) refill_ = StartSequence(Refill());
}

Sequence SharkTrapController::Refill() {
  while (true) {
    co_await Wait(1);
    const GameObject* shark = sharkInTrap.Get();
    // isEmpty turns true the moment the shark is taken, so without this test a shark still
    // parented elsewhere could be counted as caught again.
    const bool home = shark && shark->transform().Parent() == &transform();
    if (!isEmpty || !home) continue;
    // A draw at or above the chance skips this second only: with a chance of 0.25, a draw of 0.3
    // waits and draws again a second later.
    if (Random::Get().Value() >= spawnChance) continue;
    // Never while the player can see the trap; without a camera nothing is seen.
    const Camera* camera = Camera::Main();
    if (camera && !CameraUtilities::IsTransformOffscreen(*camera, transform())) continue;
    SpawnSharkInTrap();
  }
}

void SharkTrapController::SpawnSharkInTrap() {
  if (!isEmpty) return;
  isEmpty = false;
  CloseTrap();
  if (GameObject* shark = sharkInTrap.Get()) shark->SetActive(true);
  OnAnySharkTrapped.Raise();
}

void SharkTrapController::OpenTrap() {
  if (GameObject* door = trapDoor.Get()) door->transform().SetLocalRotation(Quat::Euler(openRotation, 0, 0));
}

void SharkTrapController::CloseTrap() {
  if (GameObject* door = trapDoor.Get()) door->transform().SetLocalRotation(Quat::Euler(closeRotation, 0, 0));
}

void SharkTrapController::HashState(StateHash& hash) const { hash.Add(isEmpty); }

void SharkTrapController::OnTriggerEnter(Collider& other) {
  if (isEmpty) return;
  RescuerAgent* rescuer = other.gameObject().GetComponentInChildren<RescuerAgent>();
  // Tested before anything changes, so a rescuer with a full stack leaves the door shut and the
  // shark in place.
  if (!rescuer || !rescuer->EnoughCurrentCapacity()) return;
  if (ParticleEffect* effect = gettingSharkFromTrapEffect.Get()) effect->Play();
  OpenTrap();
  if (SharkStackPulledAgent* shark = sharkStackPulledAgent.Get()) shark->PullIntoChain();
  isEmpty = true;
  OnAnySharkTakenFromTrap.Raise();
}

}  // namespace tw
