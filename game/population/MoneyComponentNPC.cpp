/*
 * Turns the drowned agent's saved-on-beach event into coins spawned where the NPC stands. Awake
 * looks up the agent and the controller, OnEnable subscribes to the agent and OnDisable lets go,
 * so saves are heard only while the component is enabled. A flag in PlayerPrefs marks the first
 * payout across sessions.
 */
#include "population/MoneyComponentNPC.h"

#include "core/PersistentKeys.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/DrownedAgentEvents.h"
#include "population/NPCController.h"
#include "telemetry/TutorialStep.h"

namespace tw {

// Reanimation is tested first: with the default amounts a shark's victim that had drowned pays 10,
// not 50.
int MoneyComponentNPC::Reward(bool wasDrowned, bool sharkVictim) const {
  if (wasDrowned) return moneyReanimation;
  return sharkVictim ? moneyShark : moneySave;
}

void MoneyComponentNPC::Awake() {
  drownedAgent = DrownedAgentEvents::FindOn(gameObject());
  npc_ = gameObject().GetComponent<NPCController>();
  if (!drownedAgent) LogWarning("MoneyComponentNPC on '{}' has no drowned agent; it never pays", gameObject().Name());
}

void MoneyComponentNPC::OnEnable() {
  if (DrownedAgentEvents* agent = DrownedAgentEvents::Of(drownedAgent.Get()))
    saved_ = agent->SavedOnBeachEvent().Subscribe([this](bool isDrowned) { SavedOnBeach(isDrowned); });
}

void MoneyComponentNPC::OnDisable() { saved_.Reset(); }

void MoneyComponentNPC::SavedOnBeach(bool isDrowned) {
  // Read before it is set, so `first` holds for this payout and is false from the next one on.
  const bool first = PlayerPrefs::GetInt(PersistentKeys::TutorGivedMoney, 0) == 0;
  if (first) PlayerPrefs::SetInt(PersistentKeys::TutorGivedMoney, 1);
  NPCController* npc = npc_.Get();
  const bool shark = npc && npc->Source() == NPCController::DrowingSource::Shark;
  if (shark) TutorialStep::Send("090", "money_shark");
  const int amount = Reward(isDrowned, shark);
  MoneySceneSystem* money = MoneySceneSystem::Instance();
  if (!money) {
    LogWarning("MoneyComponentNPC: no coin service; the reward of {} is not paid", amount);
    return;
  }
  money->SpawnMoney(amount, transform().Position(), kMoneyReason, first || _repeatTutor, false, false);
}

}  // namespace tw
