/*
 * Looks through the near swimmers for an enabled one whose remaining share of drowning time is
 * below the threshold; without an observer the answer is false.
 */
#include "interface/DrownedAgentAvailableConditon.h"

#include "population/DrowingAgentsObserver.h"
#include "population/NPCController.h"

namespace tw {

bool DrownedAgentAvailableConditon::IsReached() const {
  DrowingAgentsObserver* observer = DrowingAgentsObserver::Instance();
  if (!observer) return false;
  for (NPCController* npc : observer->NearAgents()) {
    if (!Counts(npc)) continue;
    const float drowningTime = npc->NpcData().drowningTime;
    // A swimmer with no drowning time has none left.
    const float left = drowningTime > 0 ? 1 - npc->elapsedTimeSinceDrowningStart / drowningTime : 0;
    // With a drowning time of 20 and 12 elapsed, 0.4 is left, below the default 0.5; at 10 elapsed
    // exactly 0.5 is left, which does not count.
    if (left < _percent) return true;
  }
  return false;
}

}  // namespace tw
