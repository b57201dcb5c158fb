/*
 * Searches the scene every frame until one swimmer qualifies, starts it drowning and then does
 * nothing more.
 */
#include "population/DrownTest.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "population/NPCController.h"

namespace tw {

void DrownTest::Update() {
  if (done_) return;
  npcs_.clear();
  scene().FindObjectsOfType(npcs_);
  for (NPCController* npc : npcs_) {
    // A swimmer already drowning or drowned would not show the cycle from its beginning.
    if (npc->onGround || npc->isDrowning || npc->isDrowned) continue;
    LogInfo("Drown test: " + npc->gameObject().Name() + " starts drowning");
    npc->StartDrowning(NPCController::DrowingSource::Default);
    done_ = true;
    return;
  }
}

}  // namespace tw
