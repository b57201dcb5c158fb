/*
 * Turns the content options into a configured engine: InstallContent settles the assets folder,
 * loads the sounds and registers one builder for each scene. The builders run later, when a scene
 * is loaded, and work from copies of the options.
 */
#include "content/Content.h"

#include <cstdlib>

#include "content/BeachScene.h"
#include "content/BeachTelemetry.h"
#include "content/StartScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"

namespace tw::content {

std::filesystem::path DefaultAssetsDir() {
  // A variable that is set but empty counts as unset and falls through to the folder fixed at
  // build time.
  if (const char* env = std::getenv("TIDEWATCH_ASSETS"); env && *env) return env;
  return TIDEWATCH_ASSETS_DIR;
}

void InstallContent(Engine& engine, const ContentOptions& options) {
  const std::filesystem::path assets = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
  // The root comes before the load below, which looks the sound bank up under it.
  engine.Service<Resources>().SetRoot(assets / "resources");
  // Every clip is synthesised now, before the first scene runs.
  if (auto bank = engine.Service<Resources>().Load<SoundBank>(SoundBank::kResourceName)) {
    engine.Service<AudioSystem>().LoadSoundBank(*bank);
  }
  // Whichever scene comes first builds the telemetry object, which then outlives every load.
  const TelemetryOptions telemetry{options.telemetry};
  engine.scenes().Register(kStartSceneIndex, "Start", [telemetry](Scene& scene) {
    BuildTelemetry(scene, telemetry);
    BuildStartScene(scene);
    AddSceneOpenEvent(scene, "title_open");
  });
  BeachSceneOptions beach;
  beach.layoutPath = options.beachLayout.empty() ? assets / "scenes" / "beach.json" : options.beachLayout;
  beach.drownTest = options.drownTest;
  beach.sharkTest = options.sharkTest;
  beach.startAt = options.startAt;
  // Captured by value: the builder can run after `options` and the local `beach` are gone.
  engine.scenes().Register(kGameSceneIndex, "Beach", [beach, telemetry](Scene& scene) {
    BuildTelemetry(scene, telemetry);
    BuildBeachScene(scene, beach);
    AddSceneOpenEvent(scene, "beach_open");
  });
}

}  // namespace tw::content
