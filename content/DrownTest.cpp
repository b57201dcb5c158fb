/*
 * Searches the scene each frame until it finds one swimmer to set drowning, then stays idle.
 */
#include "content/DrownTest.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "population/NPCController.h"

namespace tw::content {

void DrownTest::Update() {
  if (done_) return;
  std::vector<NPCController*> npcs;
  scene().FindObjectsOfType(npcs);
  for (NPCController* npc : npcs) {
    if (npc->onGround || npc->isDrowning || npc->isDrowned) continue;
    LogInfo("Drown test: " + npc->gameObject().Name() + " starts drowning");
    npc->StartDrowning(NPCController::DrowingSource::Default);
    // Set only after a swimmer was found, so an empty sea just means another search next frame.
    done_ = true;
    return;
  }
}

}  // namespace tw::content
