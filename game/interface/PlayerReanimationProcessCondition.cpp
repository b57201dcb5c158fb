#include "interface/PlayerReanimationProcessCondition.h"

#include "platform/core/GameObject.h"
#include "rescue/RescuerAgent.h"

namespace tw {

void PlayerReanimationProcessCondition::SetIsReached(bool value) {
  _isReanimatedNow = value;
  RaiseConditionChanged();
}

void PlayerReanimationProcessCondition::ResolveSystem() {
  if (GameObject* player = _player->Get()) *_rescuerAgent = player->GetComponentInChildren<RescuerAgent>(true);
}

void PlayerReanimationProcessCondition::Subscribe() {
  RescuerAgent* rescuer = _rescuerAgent->Get();
  if (!rescuer) return;
  // A start cancels the check of the end before it, and only the latest end is confirmed: a
  // reanimation that follows straight on never reads as over in between.
  subscriptions_ += rescuer->ReanimationProccessStarted.Subscribe([this] {
    StopSequence(endCheck_);
    SetIsReached(true);
  });
  subscriptions_ += rescuer->ReanimationProccessEnded.Subscribe([this] {
    StopSequence(endCheck_);
    endCheck_ = StartSequence(ConfirmEnd());
  });
}

void PlayerReanimationProcessCondition::UnSubscribe() { subscriptions_.Clear(); }

Sequence PlayerReanimationProcessCondition::ConfirmEnd() {
  co_await Wait(_processEndedDelay);
  const RescuerAgent* rescuer = _rescuerAgent->Get();
  SetIsReached(rescuer && rescuer->IsReanimatedProcess());
}

}  // namespace tw
