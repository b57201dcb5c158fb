#pragma once
#include "core/BaseCondition.h"

namespace tw {

class NPCController;

// The common beat of the conditions that walk the drowning swimmers: they raise when enabled and
// then at most once a second of game time, since each answer measures distances.
class DrowningPollingCondition : public BaseCondition {
 public:
  float _nextCheck = 0;

  void OnEnable() override { RaiseConditionChanged(); }
  void FixedUpdate() override;

 protected:
  void SetIsReached(bool) override { RaiseConditionChanged(); }
  static bool Counts(const NPCController* npc);
};

}  // namespace tw
