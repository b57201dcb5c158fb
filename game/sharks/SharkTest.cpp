/*
 * Waits one second, then has a swimmer spawned within the centre and radius of the first open
 * shark area. Without a population manager, an areas manager or an open area it logs a warning and
 * ends.
 */
#include "sharks/SharkTest.h"

#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "population/NPCManager.h"
#include "sharks/SharkAreasManager.h"

namespace tw {

void SharkTest::Start() { StartSequence(Offer()); }

Sequence SharkTest::Offer() {
  co_await Wait(1);
  NPCManager* npcs = NPCManager::Instance();
  const SharkAreasManager* areas = scene().FindObjectOfType<SharkAreasManager>();
  SharkPreyAreas::Area area{};
  if (!npcs || !areas || !areas->FirstOpenArea(area)) {
    LogWarning("Shark test: no open shark area to put a swimmer in");
    co_return;
  }
  if (npcs->SpawnSharkPrayNPC(area.center, area.radius)) LogInfo("Shark test: a swimmer is offered to the sharks");
}

}  // namespace tw
