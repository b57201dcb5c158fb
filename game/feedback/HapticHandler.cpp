/*
 * Maps gameplay events, and calls from animations or scenes, to vibration kinds. OnEnable
 * subscribes to the static events; booster casts and button presses pick their kind from the
 * event's argument, while the others have a fixed one. Each path ends in HapticService::Play,
 * which drops the request when the player has vibration off.
 */
#include "feedback/HapticHandler.h"

#include "core/MoneyGlobalController.h"
#include "feedback/HapticButton.h"
#include "feedback/HapticService.h"
#include "feedback/PlayerAudioController.h"
#include "interface/ButtonOnClickEventCaller.h"
#include "platform/core/GameObject.h"
#include "progression/BoosterType.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "sharks/SharkController.h"

namespace tw {

// These five reach HapticService::Play, which is private there, through this class being its
// friend.
void HapticHandler::Selection() { HapticService::Play(HapticKind::Selection); }
void HapticHandler::Soft() { HapticService::Play(HapticKind::SoftImpact); }
void HapticHandler::Medium() { HapticService::Play(HapticKind::MediumImpact); }
void HapticHandler::Failure() { HapticService::Play(HapticKind::Failure); }
void HapticHandler::Warning() { HapticService::Play(HapticKind::Warning); }

HapticKind HapticHandler::KindForBooster(BoosterType type) {
  // Lifebuoy is the one special case; Speed, Power and any other value give Failure.
  return type == BoosterType::Lifebuoy ? HapticKind::Warning : HapticKind::Failure;
}

HapticKind HapticHandler::KindForButton(const GameObject* pressed) {
  // A null object counts as an ordinary button and gives Selection; one carrying a HapticButton
  // gives Warning.
  return pressed && pressed->GetComponent<HapticButton>() ? HapticKind::Warning : HapticKind::Selection;
}

void HapticHandler::OnEnable() {
  // Without this, enabling twice in a row would leave two listeners on each event and ask for each
  // vibration twice.
  subscriptions_.Clear();
  // Takes any arguments and ignores them, so one listener serves events of different signatures.
  auto soft = [](auto&&...) { HapticService::Play(HapticKind::SoftImpact); };
  auto booster = [](BoosterType type) { HapticService::Play(KindForBooster(type)); };
  subscriptions_ += MoneyGlobalController::OnMoneyAdded.Subscribe(soft);
  subscriptions_ += MoneyGlobalController::OnMoneySpent.Subscribe(soft);
  subscriptions_ += DrownedAgent::OnAnyNPCPickedUp.Subscribe([] { HapticService::Play(HapticKind::Selection); });
  subscriptions_ += DrownedPuller::ThrowingSequenceStarted.Subscribe(soft);
  subscriptions_ += PlayerLifebuoyBooster::OnBoosterCasted.Subscribe(booster);
  subscriptions_ += PlayerSpeedUpBooster::OnBoosterCasted.Subscribe(booster);
  subscriptions_ += PlayerPowerUpBooster::OnBoosterCasted.Subscribe(booster);
  subscriptions_ += PlayerAudioController::OnPlayerSteppedInWater.Subscribe(soft);
  subscriptions_ += ButtonOnClickEventCaller::OnAnyButtonClick.Subscribe(
      [](GameObject* pressed) { HapticService::Play(KindForButton(pressed)); });
  subscriptions_ +=
      SharkController::OnNPCSavedFromShark.Subscribe([] { HapticService::Play(HapticKind::MediumImpact); });
}

void HapticHandler::OnDisable() { subscriptions_.Clear(); }

}  // namespace tw
