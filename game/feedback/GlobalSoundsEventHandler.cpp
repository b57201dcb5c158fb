/*
 * Plays one-shot cues in answer to static events from the money, rescue, booster, shark and button
 * code. OnEnable ties each event to a sound id, either fixed or picked from the booster's type,
 * and Play turns that id into a clip through the table. OnDisable drops the subscriptions, so a
 * disabled handler reacts to no event.
 */
#include "feedback/GlobalSoundsEventHandler.h"

#include "core/MoneyGlobalController.h"
#include "interface/ButtonOnClickEventCaller.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "population/NPCController.h"
#include "progression/BoosterType.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "sharks/SharkController.h"
#include "sharks/SharkManager.h"

namespace tw {

GlobalSFX GlobalSoundsEventHandler::SoundForBooster(BoosterType type) {
  switch (type) {
    case BoosterType::Lifebuoy:
      return GlobalSFX::BoosterLifebuoy;
    case BoosterType::Speed:
      return GlobalSFX::BoosterSpeedUp;
    case BoosterType::Power:
      return GlobalSFX::BoosterPowerUp;
  }
  // Reached by a value outside the three cases; Play ignores None, so such a cast is silent.
  return GlobalSFX::None;
}

void GlobalSoundsEventHandler::Play(GlobalSFX id) {
  if (id == GlobalSFX::None || !globalSoundsData) return;
  AudioSource* source = _source.Get();
  const AudioClipId* clip = globalSoundsData->Clip(id);
  if (source && clip) source->PlayOneShot(*clip);
}

void GlobalSoundsEventHandler::Awake() { _source = gameObject().GetComponent<AudioSource>(); }

void GlobalSoundsEventHandler::OnEnable() {
  // Clearing first keeps a repeated enable from doubling the subscriptions, which would play each
  // cue twice.
  subscriptions_.Clear();
  // Makes a listener for one fixed id. The inner lambda accepts and drops whatever the event
  // passes, so it fits events with different arguments, and it copies id because it outlives this
  // call.
  auto cue = [this](GlobalSFX id) { return [this, id](auto&&...) { Play(id); }; };
  // Booster events carry their type, so the cue is picked when the event fires: Speed gives
  // BoosterSpeedUp.
  auto booster = [this](BoosterType type) { Play(SoundForBooster(type)); };
  subscriptions_ += MoneyGlobalController::OnMoneyAdded.Subscribe(cue(GlobalSFX::PickingUpMoney));
  subscriptions_ += MoneyGlobalController::OnMoneySpent.Subscribe(cue(GlobalSFX::MoneyTransfer));
  subscriptions_ += NPCController::OnAnyNPCStartedDrowning.Subscribe(cue(GlobalSFX::DrowningAlarm));
  subscriptions_ += DrownedAgent::OnAnyNPCPickedUp.Subscribe(cue(GlobalSFX::PickingUpDrowning));
  subscriptions_ += DrownedAgent::OnAnyNPCReanimatingStarted.Subscribe(cue(GlobalSFX::ReanimatingDrowning));
  subscriptions_ += DrownedPuller::ThrowingSequenceStarted.Subscribe(cue(GlobalSFX::ThrowingOutDrowning));
  subscriptions_ += PlayerSpeedUpBooster::OnBoosterCasted.Subscribe(booster);
  subscriptions_ += PlayerLifebuoyBooster::OnBoosterCasted.Subscribe(booster);
  subscriptions_ += PlayerPowerUpBooster::OnBoosterCasted.Subscribe(booster);
  subscriptions_ += SharkManager::OnSharkAttackEventStarted.Subscribe(cue(GlobalSFX::SharkAttackAlert));
  subscriptions_ += SharkController::OnNPCSavedFromShark.Subscribe(cue(GlobalSFX::SharkNPCSaved));
  subscriptions_ += ButtonOnClickEventCaller::OnAnyButtonClick.Subscribe(cue(GlobalSFX::ButtonPop));
}

void GlobalSoundsEventHandler::OnDisable() { subscriptions_.Clear(); }

}  // namespace tw
