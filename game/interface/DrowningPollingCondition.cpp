/*
 * Raises from the fixed step once the stored time has passed, and supplies the filter that skips
 * null or disabled swimmers.
 */
#include "interface/DrowningPollingCondition.h"

#include "platform/core/Time.h"
#include "population/NPCController.h"

namespace tw {

void DrowningPollingCondition::FixedUpdate() {
  const float now = static_cast<float>(Time::Get().TimeSinceStart());
  if (_nextCheck < now) {
    // A raise at 10.5 allows the next one only after 11.5.
    _nextCheck = now + 1;
    RaiseConditionChanged();
  }
}

bool DrowningPollingCondition::Counts(const NPCController* npc) { return npc && npc->IsActiveAndEnabled(); }

}  // namespace tw
