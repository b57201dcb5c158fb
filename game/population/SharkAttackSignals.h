#pragma once
#include "platform/core/Event.h"

namespace tw {

// The start and end of a shark attack event. They belong to the shark manager, which declares its
// own as references to these, so the population can pause its schedulers without knowing sharks.
struct SharkAttackSignals {
  static inline StaticEvent<> AttackEventStarted;  // SharkManager::OnSharkAttackEventStarted
  static inline StaticEvent<> AttackEventEnded;    // SharkManager::OnSharkAttackEventEnded
};

}  // namespace tw
