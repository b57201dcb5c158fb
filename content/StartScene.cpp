#include "content/StartScene.h"

#include "core/SceneLoaderOnButtonClick.h"
#include "core/TargetFpsController.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace tw::content {

namespace {
RectTransform& AddRect(GameObject& o, Vec2 anchor, Vec2 size, Vec2 position) {
  auto& rect = o.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return rect;
}
}  // namespace

void BuildStartScene(Scene& scene) {
  scene.CreateObject("TargetFps").AddComponent<TargetFpsController>();
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 20;
  camera.backgroundColor = Color::FromBytes(24, 110, 170);
  scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();

  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<RectTransform>().StretchToParent();
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.referenceWidth = 540;
  canvas.referenceHeight = 960;

  GameObject& title = scene.CreateObject("Title", &canvasObject);
  AddRect(title, {0.5f, 0.68f}, {480, 120}, {0, 0});
  auto& titleText = title.AddComponent<Label>();
  titleText.SetText("Tidewatch");
  titleText.fontSize = 72;
  titleText.color = Color::FromBytes(255, 244, 214);

  GameObject& subtitle = scene.CreateObject("Subtitle", &canvasObject);
  AddRect(subtitle, {0.5f, 0.6f}, {480, 60}, {0, 0});
  auto& subtitleText = subtitle.AddComponent<Label>();
  subtitleText.SetText("Keep the swimmers safe");
  subtitleText.fontSize = 28;
  subtitleText.color = Color::FromBytes(220, 240, 255);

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
