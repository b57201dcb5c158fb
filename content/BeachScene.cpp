#include "content/BeachScene.h"

#include "content/BeachLayout.h"
#include "content/BeachTerrain.h"
#include "core/TargetFpsController.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/Camera.h"

namespace tw::content {

void BuildBeachScene(Scene& scene, const BeachSceneOptions& options) {
  std::optional<BeachLayout> layout = BeachLayout::Load(options.layoutPath);
  if (!layout) {
    LogWarning("Using the built-in beach");
    layout = BeachLayout::BuiltIn();
  }
  scene.CreateObject("TargetFps").AddComponent<TargetFpsController>();
  BuildBeachTerrain(scene, layout->terrain);
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({layout->lifeguardPosition.x, layout->cameraHeight, layout->lifeguardPosition.z});
  cameraObject.AddComponent<Camera>().orthographicSize = layout->cameraOrthographicSize;
}

}  // namespace tw::content
