#pragma once
#include <string>
#include <vector>

#include "core/StaticScriptableGetter.h"
#include "lifeguard/AgentInWaterController.h"
#include "lifeguard/PlayerController.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/PlayerUserInputController.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/Animator.h"
#include "platform/resources/Resources.h"
#include "progression/UpgradesScriptable.h"
#include "tests/support/game/GameTest.h"

namespace tw::testing {

// A lifeguard as the scene has it: the stick, movement, water detection and a (kinematic) body on
// one object, the turning model with its animator as a child, and the parameters container.
// Upgrades: run +10 % and swim +25 % per level, start capacity 3, ten levels on each track. The
// stick is 10..100 pixels.
class LifeguardTest : public GameTest {
 protected:
  LifeguardTest() {
    UpgradesScriptable upgrades;
    upgrades.runSpeedPerLevelCoef = 0.1f;
    upgrades.swimSpeedPerLevelCoef = 0.25f;
    upgrades.startCapacity = 3;
    upgrades.runMaxLevel = upgrades.swimMaxLevel = upgrades.capacityMaxLevel = 10;
    Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, upgrades);
    if (auto settings = FromJsonText<SettingsScriptable>(R"({"delayBeforeInteracting": 1.5})"))
      Resources::Get().Provide(StaticScriptableGetter::kSettingsName, *settings);
    scene().Assemble([&] {
      lifeguard = &scene().CreateObject("Lifeguard");
      model = &scene().CreateObject("Model", lifeguard);
      animator = &model->AddComponent<Animator>();
      parameters = &lifeguard->AddComponent<PlayerParametersContainer>();
      input = &lifeguard->AddComponent<PlayerUserInputController>();
      input->minTouchDistance = 10;
      input->maxTouchDistance = 100;
      speed = &lifeguard->AddComponent<SpeedParameter>();
      controller = &lifeguard->AddComponent<PlayerController>();
      controller->_animator = animator;
      body = &lifeguard->AddComponent<Rigidbody>();
      body->isKinematic = true;
      water = &lifeguard->AddComponent<AgentInWaterController>();
      water->animator = animator;
      water->_swimYPosition = -0.5f;
      water->_slowYPosition = 0.3f;
      vfx = &scene().CreateObject("WaterVFX", lifeguard);
      vfx->SetActive(false);
      water->_waterVFX = vfx;
    });
    lifeguard->transform().SetPosition({0, 1, 0});
  }

  // Finger down at `from`, then dragged to `to`, one frame each; the next physics step reads it.
  void Drag(Vec2 from, Vec2 to) {
    Input::Get().SetPointer(true, from);
    StepPhysics();
    Input::Get().SetPointer(true, to);
    StepPhysics();
  }
  void Lift() { Input::Get().SetPointer(false, Input::Get().PointerPosition()); }

  GameObject* lifeguard = nullptr;
  GameObject* model = nullptr;
  GameObject* vfx = nullptr;
  Animator* animator = nullptr;
  PlayerParametersContainer* parameters = nullptr;
  PlayerUserInputController* input = nullptr;
  SpeedParameter* speed = nullptr;
  PlayerController* controller = nullptr;
  Rigidbody* body = nullptr;
  AgentInWaterController* water = nullptr;
};

}  // namespace tw::testing
