/*
 * Builds the title screen in code: frame-rate, camera and event objects first, then a beach of
 * flat shapes, then a canvas with two texts and a play button. The shapes are laid out in x and z
 * with y at 0, since they are seen from above, and their draw orders decide what covers what.
 */
#include "content/StartScene.h"

#include "content/Palette.h"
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
  camera.backgroundColor = palette::kTitleSea;
  scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();

  // A strip of beach under the title: sand, the waterline, two umbrellas and a swimmer.
  GameObject& sand = scene.CreateObject("Sand");
  // Centred on z = -15 and 14 deep, the sand runs from z = -22 to -8.
  sand.transform().SetPosition({0, 0, -15});
  AddShape(sand, ShapeKind::Rect, {40, 14}, palette::kSand, 0);
  GameObject& foam = scene.CreateObject("Foam");
  // The foam covers z = -8.55 to -7.85, so it hides the sand's edge at -8; order 1 puts it over
  // the sand.
  foam.transform().SetPosition({0, 0, -8.2f});
  AddShape(foam, ShapeKind::Rect, {40, 0.7f}, palette::kFoam, 1);
  const struct {
    float x, z;
    Color color;
  } umbrellas[] = {{-5.5f, -14, palette::kUmbrellaIndigo}, {4.5f, -16, palette::kUmbrellaDefault}};
  for (const auto& u : umbrellas) {
    GameObject& umbrella = scene.CreateObject("Umbrella");
    umbrella.transform().SetPosition({u.x, 0, u.z});
    AddShape(umbrella, ShapeKind::Sprite, {3.4f, 3.4f}, u.color, 2).spriteName = sprites::kUmbrella;
  }
  GameObject& swimmer = scene.CreateObject("Swimmer");
  swimmer.transform().SetPosition({8, 0, 1.5f});
  AddShape(swimmer, ShapeKind::Ring, {1.9f, 1.9f}, palette::kSwimRing, 2);
  // The body is a child with no position of its own, so it stays at the ring's centre; order 3
  // draws it over the ring.
  AddShape(scene.CreateObject("Body", &swimmer), ShapeKind::Circle, {1.2f, 1.2f}, palette::kSwimmerTeal, 3);

  GameObject& canvasObject = MakeCanvas(scene, "Canvas");
  // Anchors are fractions of the canvas: at the reference height of 960, 0.68 and 0.6 put the two
  // texts 76.8 units apart.
  AddText(canvasObject, "Title", "Tidewatch", 72, palette::kTitle, {0.5f, 0.68f}, {480, 120});
  AddText(canvasObject, "Subtitle", "Keep the swimmers safe", 28, palette::kSubtitle, {0.5f, 0.6f}, {480, 60});

  GameObject& play = scene.CreateObject("PlayButton", &canvasObject);
  AddRect(play, {0.5f, 0.36f}, {280, 96}, {0, 0});
  auto& background = play.AddComponent<Image>();
  background.sprite = sprites::kPanel;
  background.color = palette::kPanel;
  auto& button = play.AddComponent<Button>();
  button.isDefault = true;  // Enter or Space plays
  // The button keeps a pointer to the image, so both belong on the same object and go away
  // together.
  button.targetGraphic = &background;
  play.AddComponent<SceneLoaderOnButtonClick>().button = &button;
  GameObject& playLabel = scene.CreateObject("Label", &play);
  // Stretching to the button keeps the label matched to its size without repeating the numbers.
  playLabel.AddComponent<RectTransform>().StretchToParent();
  auto& label = playLabel.AddComponent<Label>();
  label.fontSize = 44;
  label.color = palette::kPanelText;
  label.SetText("<b>Play</b>");
}

}  // namespace tw::content
