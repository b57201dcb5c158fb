#include "content/StartScene.h"

#include "content/ShapeBuild.h"
#include "content/UiBuild.h"
#include "core/SceneLoaderOnButtonClick.h"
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

  // A strip of beach under the title: sand, the waterline, two umbrellas and a swimmer.
  GameObject& sand = scene.CreateObject("Sand");
  sand.transform().SetPosition({0, 0, -15});
  AddShape(sand, ShapeKind::Rect, {40, 14}, Color::FromBytes(240, 219, 160), 0);
  GameObject& foam = scene.CreateObject("Foam");
  foam.transform().SetPosition({0, 0, -8.2f});
  AddShape(foam, ShapeKind::Rect, {40, 0.7f}, Color::FromBytes(236, 248, 250), 1);
  const struct {
    float x, z;
    Color color;
  } umbrellas[] = {{-5.5f, -14, Color::FromBytes(242, 95, 92)}, {4.5f, -16, Color::FromBytes(112, 193, 179)}};
  for (const auto& u : umbrellas) {
    GameObject& umbrella = scene.CreateObject("Umbrella");
    umbrella.transform().SetPosition({u.x, 0, u.z});
    AddShape(umbrella, ShapeKind::Circle, {3.2f, 3.2f}, u.color, 2);
    AddShape(scene.CreateObject("Stripe", &umbrella), ShapeKind::Ring, {2.1f, 2.1f},
             Color::Lerp(u.color, Color::White(), 0.6f), 3)
        .ringThickness = 0.3f;
  }
  GameObject& swimmer = scene.CreateObject("Swimmer");
  swimmer.transform().SetPosition({8, 0, 1.5f});
  AddShape(swimmer, ShapeKind::Ring, {1.9f, 1.9f}, Color::White(), 2);
  AddShape(scene.CreateObject("Body", &swimmer), ShapeKind::Circle, {1.2f, 1.2f}, Color::FromBytes(250, 196, 48), 3);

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
