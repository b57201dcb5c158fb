#pragma once
#include <string>

#include "content/Content.h"
#include "core/PersistentKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/core/Scene.h"
#include "population/NPCDrowningSettingsData.h"
#include "population/NPCManager.h"
#include "tests/support/game/GameTest.h"

namespace tw::testing {

inline constexpr int kTutorialStages = 5;

// The real game scene, built from the shipped assets, on a fresh engine. LoadBeach plays it as
// a player past the tutorial (its five stages marked complete), the game most tests look at;
// LoadBeachAsNewPlayer leaves the preference store as it is, so a fresh one starts the tutorial.
class BeachFixture : public GameTest {
 protected:
  // `layout` names a file in assets/scenes/; the shipped beach when empty.
  void LoadBeach(bool drownTest = false, const std::string& layout = "") {
    PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, kTutorialStages);
    LoadBeachAsNewPlayer(drownTest, layout);
  }
  void LoadBeachAsNewPlayer(bool drownTest = false, const std::string& layout = "") {
    content::ContentOptions options;
    options.assetsDir = std::string(TIDEWATCH_SOURCE_DIR) + "/assets";
    if (!layout.empty()) options.beachLayout = options.assetsDir / "scenes" / layout;
    options.drownTest = drownTest;
    content::InstallContent(engine(), options);
    engine().scenes().LoadSceneNow(content::kGameSceneIndex);
  }
  // The full game's drowning pressure from the first zone on (the shipped beach eases a new player
  // in), for tests of what happens when several swimmers are in trouble at once.
  static void UseFullPressure() {
    NPCManager* manager = NPCManager::Instance();
    if (!manager || !manager->nPCDrowningSettingsData) return;
    auto full = std::make_shared<NPCDrowningSettingsData>(*manager->nPCDrowningSettingsData);
    full->drowningIntervalsByZone.clear();
    full->newDrowningNPCIntervalsByZone.clear();
    full->troubleAboveCapacityByZone.clear();
    manager->nPCDrowningSettingsData = full;
  }
};

}  // namespace tw::testing
