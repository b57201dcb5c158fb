/*
 * Feeds the animator from the NPC controller in two ways: footing and speed are polled each frame,
 * while the two drowning flags are written when the controller announces a new state.
 */
#include "population/NPCAnimatorController.h"

#include "platform/math/Mathf.h"
#include "platform/presentation/Animator.h"
#include "population/NPCController.h"

namespace tw {

void NPCAnimatorController::OnEnable() {
  if (NPCController* npc = npcController.Get())
    stateChanged_ = npc->OnThisNPCStateChanged.Subscribe([this](NPCState state) { StateChanged(state); });
}

void NPCAnimatorController::OnDisable() { stateChanged_.Reset(); }

void NPCAnimatorController::Update() {
  NPCController* npc = npcController.Get();
  Animator* anim = animator.Get();
  if (!npc || !anim) return;
  const NPCState state = npc->NpcCurrentState();
  // Footing and speed keep their last values while the swimmer is in trouble.
  if (state == NPCState::Drowning || state == NPCState::Drowned) return;
  anim->SetBool(kOnGround, npc->onGround);
  // The current speed capped at the nominal one; a nominal speed of 0 shows standing still.
  const NPCParameters_Data& data = npc->NpcData();
  const float nominal = npc->onGround ? data.groundSpeed : data.waterSpeed;
  // With a nominal speed of 2, a current speed of 3 shows as 2 and one of 1 shows as 1.
  const float speed = nominal > 0 ? nominal * Mathf::Clamp01(npc->currentSpeed / nominal) : 0.0f;
  anim->SetFloat(kSpeed, speed);
}

// Reads the controller's flags, not the announced state; the controller derives that state from
// the same flags just before raising the event.
void NPCAnimatorController::StateChanged(NPCState) {
  NPCController* npc = npcController.Get();
  Animator* anim = animator.Get();
  if (!npc || !anim) return;
  anim->SetBool(drowningAnimationBoolName, npc->isDrowning);
  anim->SetBool(drownedAnimationBoolName, npc->isDrowned);
}

}  // namespace tw
