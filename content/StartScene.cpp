#include "content/StartScene.h"

#include "core/SceneLoaderOnButtonClick.h"
#include "content/UiBuild.h"
#include "core/TargetFpsController.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace tw::content {


void BuildStartScene(Scene& scene) {
  scene.CreateObject("TargetFps").AddComponent<TargetFpsController>();
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 20;
  camera.backgroundColor = Color::FromBytes(24, 110, 170);
  scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();

  GameObject& canvasObject = MakeCanvas(scene, "Canvas");
  AddText(canvasObject, "Title", "Tidewatch", 72, Color::FromBytes(255, 244, 214), {0.5f, 0.68f}, {480, 120});
  AddText(canvasObject, "Subtitle", "Keep the swimmers safe", 28, Color::FromBytes(220, 240, 255), {0.5f, 0.6f},
          {480, 60});

  GameObject& play = scene.CreateObject("PlayButton", &canvasObject);
  AddRect(play, {0.5f, 0.36f}, {280, 96}, {0, 0});
  auto& background = play.AddComponent<Image>();
  background.color = Color::FromBytes(255, 190, 60);
  auto& button = play.AddComponent<Button>();
  button.targetGraphic = &background;
  play.AddComponent<SceneLoaderOnButtonClick>().button = &button;
  GameObject& playLabel = scene.CreateObject("Label", &play);
  playLabel.AddComponent<RectTransform>().StretchToParent();
  auto& label = playLabel.AddComponent<Label>();
  label.SetText("Play");
  label.fontSize = 44;
  label.color = Color::FromBytes(60, 40, 20);
}

}  // namespace tw::content
