#pragma once
#include <string>

#include "content/Content.h"
#include "platform/core/Scene.h"
#include "tests/support/game/GameTest.h"

namespace tw::testing {

// The real game scene, built from the shipped assets, on a fresh engine.
class BeachFixture : public GameTest {
 protected:
  // `layout` names a file in assets/scenes/; the shipped beach when empty.
  void LoadBeach(bool drownTest = false, const std::string& layout = "") {
    content::ContentOptions options;
    options.assetsDir = std::string(TIDEWATCH_SOURCE_DIR) + "/assets";
    if (!layout.empty()) options.beachLayout = options.assetsDir / "scenes" / layout;
    options.drownTest = drownTest;
    content::InstallContent(engine(), options);
    engine().scenes().LoadSceneNow(content::kGameSceneIndex);
  }
};

}  // namespace tw::testing
