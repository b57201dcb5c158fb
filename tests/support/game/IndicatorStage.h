#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tw::testing {

// Where direction indicators are tried out, as the beach has it: a top-down camera over the
// origin (10 units to the top edge), the lifeguard at the origin and a full-screen interface
// rectangle for the indicators.
struct IndicatorStage {
  GameObject* lifeguard = nullptr;
  GameObject* area = nullptr;
};

inline IndicatorStage BuildIndicatorStage(Scene& scene, const char* areaName = "area") {
  GameObject& cam = scene.CreateObject("cam");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 20, 0});
  cam.AddComponent<Camera>().orthographicSize = 10;
  IndicatorStage stage;
  stage.lifeguard = &scene.CreateObject("lifeguard");
  stage.lifeguard->SetTag("Player");
  GameObject& canvas = scene.CreateObject("canvas");
  canvas.AddComponent<RectTransform>().StretchToParent();
  canvas.AddComponent<Canvas>();
  stage.area = &scene.CreateObject(areaName, &canvas);
  stage.area->AddComponent<RectTransform>().StretchToParent();
  return stage;
}

}  // namespace tw::testing
