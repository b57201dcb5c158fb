#include "content/Content.h"

#include <cstdlib>

#include "content/BeachScene.h"
#include "content/StartScene.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"

namespace tw::content {

std::filesystem::path DefaultAssetsDir() {
  if (const char* env = std::getenv("TIDEWATCH_ASSETS"); env && *env) return env;
  return TIDEWATCH_ASSETS_DIR;
}

void InstallContent(Engine& engine, const ContentOptions& options) {
  const std::filesystem::path assets = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
  engine.Service<Resources>().SetRoot(assets / "resources");
  engine.scenes().Register(kStartSceneIndex, "Start", [](Scene& scene) { BuildStartScene(scene); });
  BeachSceneOptions beach;
  beach.layoutPath = options.beachLayout.empty() ? assets / "scenes" / "beach.json" : options.beachLayout;
  beach.drownTest = options.drownTest;
  beach.startAt = options.startAt;
  engine.scenes().Register(kGameSceneIndex, "Beach", [beach](Scene& scene) { BuildBeachScene(scene, beach); });
}

}  // namespace tw::content
