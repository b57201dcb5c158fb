/*
 * Switches a swimmer's particle objects on while its published state is Drowning, and off at
 * Awake, on any other published state or on pickup.
 */
#include "population/NPCParticleController.h"

#include "platform/core/GameObject.h"
#include "population/DrownedAgentEvents.h"
#include "population/NPCController.h"

namespace tw {

void NPCParticleController::Awake() {
  // The agent sits beside the controller when the template leaves it unset.
  if (!drownedAgent)
    if (NPCController* npc = controller.Get()) drownedAgent = DrownedAgentEvents::FindOn(npc->gameObject());
  ShowAll(false);
}

void NPCParticleController::OnEnable() {
  if (NPCController* npc = controller.Get())
    stateChanged_ =
        npc->OnThisNPCStateChanged.Subscribe([this](NPCState state) { ShowAll(state == NPCState::Drowning); });
  // A pickup hides the particles at once, without waiting for the NPC to publish another state.
  if (DrownedAgentEvents* agent = DrownedAgentEvents::Of(drownedAgent.Get()))
    pickedUp_ = agent->DrownerPickedUpEvent().Subscribe([this] { ShowAll(false); });
}

// The callbacks capture this, so neither may outlast the enabled period.
void NPCParticleController::OnDisable() {
  stateChanged_.Reset();
  pickedUp_.Reset();
}

void NPCParticleController::ShowAll(bool show) {
  for (const Ref<GameObject>& ref : particles)
    if (GameObject* object = ref.Get()) object->SetActive(show);
}

}  // namespace tw
