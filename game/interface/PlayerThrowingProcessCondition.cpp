/*
 * Listens to the puller's static start and finish events but takes the answer from the puller
 * itself: each event runs Refresh, whose result goes through SetIsReached and raises a change
 * every time.
 */
#include "interface/PlayerThrowingProcessCondition.h"

#include "platform/core/GameObject.h"
#include "rescue/DrownedPuller.h"

namespace tw {

void PlayerThrowingProcessCondition::SetIsReached(bool value) {
  _isThrowingNow = value;
  RaiseConditionChanged();
}

void PlayerThrowingProcessCondition::ResolveSystem() {
  if (GameObject* player = _player->Get()) *_drownedPuller = player->GetComponentInChildren<DrownedPuller>(true);
}

void PlayerThrowingProcessCondition::Subscribe() {
  subscriptions_ += DrownedPuller::ThrowingSequenceStarted.Subscribe([this] { Refresh(); });
  subscriptions_ += DrownedPuller::ThrowingSequenceFinished.Subscribe([this] { Refresh(); });
}

void PlayerThrowingProcessCondition::UnSubscribe() { subscriptions_.Clear(); }

void PlayerThrowingProcessCondition::Refresh() {
  const DrownedPuller* puller = _drownedPuller->Get();
  // A missing puller reads as not throwing, so the condition cannot stay reached without one.
  SetIsReached(puller && puller->IsThrowingNow());
}

}  // namespace tw
