/*
 * Answers true at the first far swimmer that is enabled, and false when there is no observer to
 * ask.
 */
#include "interface/DrowningFarAgentCondition.h"

#include "population/DrowingAgentsObserver.h"

namespace tw {

bool DrowningFarAgentCondition::IsReached() const {
  DrowingAgentsObserver* observer = DrowingAgentsObserver::Instance();
  if (!observer) return false;
  for (NPCController* npc : observer->FarAgents())
    if (Counts(npc)) return true;
  return false;
}

}  // namespace tw
