/*
 * Keeps the swimmer component found on the target beside the base class's own target, so the fill
 * is read from the swimmer's timers at each call; a target without one gives a full indicator.
 */
#include "interface/DrowningNPCUIDirectionIndicatorController.h"

#include "interface/IndicatorGeometry.h"
#include "platform/core/GameObject.h"
#include "population/NPCController.h"

namespace tw {

float DrowningNPCUIDirectionIndicatorController::GetFillAmount() const {
  const NPCController* npc = targetNPC.Get();
  if (!npc) return 1;
  if (npc->AttackedByShark()) return indicator::Progress(npc->beforeEatTimer, npc->TimeBeforeSharkEat());
  // A drowning time of 40 with 10 elapsed fills a quarter.
  return indicator::Progress(npc->elapsedTimeSinceDrowningStart, npc->NpcData().drowningTime);
}

void DrowningNPCUIDirectionIndicatorController::SetTarget(GameObject* newTarget) {
  targetNPC = newTarget ? newTarget->GetComponent<NPCController>() : nullptr;
  UIDirectionIndicatorControllerBase::SetTarget(newTarget);
}

}  // namespace tw
