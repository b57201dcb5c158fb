/*
 * Scans the observer's near swimmers until one is enabled; with no observer or no such swimmer the
 * answer is false.
 */
#include "interface/DrowningNearAgentCondition.h"

#include "population/DrowingAgentsObserver.h"

namespace tw {

bool DrowningNearAgentCondition::IsReached() const {
  DrowingAgentsObserver* observer = DrowingAgentsObserver::Instance();
  if (!observer) return false;
  for (NPCController* npc : observer->NearAgents())
    if (Counts(npc)) return true;
  return false;
}

}  // namespace tw
