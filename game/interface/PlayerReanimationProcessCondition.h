#pragma once
#include "interface/PlayerSystemConditionBase.h"
#include "platform/core/Event.h"

namespace tw {

class RescuerAgent;

// Reached while the lifeguard reanimates a swimmer. The end is confirmed only after
// `_processEndedDelay` seconds, so a reanimation that follows straight on does not flicker.
class PlayerReanimationProcessCondition : public PlayerSystemConditionBase {
 public:
  static inline StaticValue<Ref<RescuerAgent>> _rescuerAgent;
  float _processEndedDelay = 1.5f;

  bool IsReached() const override { return _isReanimatedNow; }

 protected:
  void SetIsReached(bool value) override;
  void ResolveSystem() override;
  void Subscribe() override;
  void UnSubscribe() override;

 private:
  Sequence ConfirmEnd();
  bool _isReanimatedNow = false;
  SequenceHandle endCheck_;
  Subscriptions subscriptions_;
};

}  // namespace tw
