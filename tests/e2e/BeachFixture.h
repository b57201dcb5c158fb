#pragma once
#include <string>

#include "content/Content.h"
#include "platform/core/Scene.h"
#include "tests/support/game/GameTest.h"

namespace tw::testing {

// The real game scene, built from the shipped assets, on a fresh engine.
class BeachFixture : public GameTest {
 protected:
  void LoadBeach(bool drownTest = false) {
    content::ContentOptions options;
    options.assetsDir = std::string(TIDEWATCH_SOURCE_DIR) + "/assets";
    options.drownTest = drownTest;
    content::InstallContent(engine(), options);
    engine().scenes().LoadSceneNow(content::kGameSceneIndex);
  }
};

}  // namespace tw::testing
