/*
 * Hands each offered prey to the first listed shark that is free and has a patrol, then follows
 * that shark's state to raise the end of the event. Offers are heard from enable to disable, while
 * the subscriptions to the shark and to finished throws can last until destroy, so an attack under
 * way still reports its end after a disable. The close-up runs beside the attack as a timed
 * sequence with its own hold on the controls.
 */
#include "sharks/SharkManager.h"

#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/VirtualCamera.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/NPCController.h"
#include "rescue/DrownedPuller.h"
#include "sharks/SharkController.h"

namespace tw {

void SharkManager::Awake() {
  std::vector<SharkController*> sharks;
  scene().FindObjectsOfType(sharks);
  sharksList.clear();
  for (SharkController* s : sharks) sharksList.push_back(s);
}

void SharkManager::OnEnable() {
  preyReady_ = NPCController::OnNPCTargetReadyForSharks.Subscribe([this](NPCController* prey) { OnTargetReady(prey); });
}

void SharkManager::OnDisable() { preyReady_.Reset(); }

void SharkManager::OnDestroy() {
  sharkState_.Reset();
  throwFinished_.Reset();
}

void SharkManager::OnTargetReady(NPCController* prey) {
  if (!prey) return;
  SharkController* shark = nullptr;
  for (const auto& ref : sharksList) {
    SharkController* s = ref.Get();
    // A shark without a patrol has said so at creation; it never attacks.
    if (s && IsFree(s->CurrentState()) && s->HasPatrol()) {
      shark = s;
      break;
    }
  }
  if (!shark) return;  // the prey stays an ordinary swimmer
  shark->ChaseTargetNPC(prey);
  if (shark->CurrentState() != SharkState::Chase) return;  // the prey had nothing a shark can find
  currentAttackingShark = shark;
  // Subscribed only once the chase is confirmed, so changes raised inside ChaseTargetNPC are not
  // heard here.
  sharkState_ = shark->OnSharkStateChanged.Subscribe([this](SharkState s) { OnAttackingSharkStateChanged(s); });
  OnSharkAttackEventStarted.Raise();
  if (PlayerPrefs::GetInt(kTutorKey, 0) == 0) {
    closeUp_ = StartSequence(CloseUp(&prey->gameObject()));
    // Written as the close-up starts, not when it ends, so one cut short is not shown again.
    PlayerPrefs::SetInt(kTutorKey, 1);
  }
}

void SharkManager::OnAttackingSharkStateChanged(SharkState state) {
  // Searching (1) ends the event, while a move from Chase (2) to Eating (5) keeps it going.
  if (!IsFree(state)) return;
  // Dropped before the end is raised, so a listener that sets off a new attack at once does not
  // get its fresh subscription wiped.
  sharkState_.Reset();
  OnSharkAttackEventEnded.Raise();
}

void SharkManager::SetInput(bool enabled) {
  if (PlayerUserInputController* input = PlayerUserInputController::Instance()) input->SetEnabled(enabled);
}

Sequence SharkManager::CloseUp(Ref<GameObject> target) {
  co_await Wait(kCloseUpDelay);
  SetInput(false);
  // A throw that ends during the close-up gives the controls back; take them again.
  throwFinished_ = DrownedPuller::ThrowingSequenceFinished.Subscribe([this] { SetInput(false); });
  for (const auto& o : objectToDisableDuringAttack)
    if (GameObject* g = o.Get()) g->SetActive(false);
  if (GameObject* text = attackText.Get()) text->SetActive(true);
  VirtualCamera* camera = attackCamera.Get();
  if (camera) {
    // The target is held by Ref because it may be destroyed during the delay; the camera then
    // simply gets no new target to follow.
    if (GameObject* t = target.Get()) camera->SetFollow(&t->transform());
    camera->gameObject().SetActive(true);
  }
  co_await Wait(kCloseUpHold);
  // This must go before the controls come back, or the end of a later throw would switch them off
  // again.
  throwFinished_.Reset();
  // The camera is looked up afresh, since the pointer taken before the wait may no longer be
  // valid.
  if ((camera = attackCamera.Get())) camera->gameObject().SetActive(false);
  if (GameObject* text = attackText.Get()) text->SetActive(false);
  // A throw under way switches the controls back on itself when it is over.
  const DrownedPuller* puller = scene().FindObjectOfType<DrownedPuller>();
  if (!(puller && puller->IsThrowingNow())) SetInput(true);
  for (const auto& o : objectToDisableDuringAttack)
    if (GameObject* g = o.Get()) g->SetActive(true);
}

}  // namespace tw
