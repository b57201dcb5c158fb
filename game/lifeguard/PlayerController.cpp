/*
 * Each physics step reads the stick, eases the model's rotation toward it and shifts this object's
 * position along it. The animator's "vertical" value receives the same move factor that scales the
 * step, so animation and travel share one number.
 */
#include "lifeguard/PlayerController.h"

#include <algorithm>

#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/PlayerUserInputController.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/math/Quat.h"
#include "platform/presentation/Animator.h"

namespace tw {

void PlayerController::Awake() {
  _speedParameter = gameObject().GetComponent<SpeedParameter>();
  if (!_speedParameter) LogError("PlayerController on '{}': no SpeedParameter on the object", gameObject().Name());
  if (!_animator) LogError("PlayerController on '{}': no animator set; the object itself turns", gameObject().Name());
}

Transform& PlayerController::Model() const {
  Animator* animator = _animator.Get();
  return animator ? animator->transform() : transform();
}

void PlayerController::FixedUpdate() {
  PlayerUserInputController* input =
      _playerUserInputController ? _playerUserInputController.Get() : PlayerUserInputController::Instance();
  Animator* animator = _animator.Get();
  SpeedParameter* speed = _speedParameter.Get();
  // The input zeroes direction and strength together, so going on past here also means there is a
  // heading to look along.
  if (!input || !input->Enabled() || !input->Steering() || !(input->Speed() > 0.01f)) {
    if (animator) animator->SetFloat("vertical", 0);
    return;
  }
  const float step = Time::Get().FixedDeltaTime();
  const Vec2 direction = input->Direction();
  const Vec3 heading{direction.x, 0, direction.y};
  const Quat target = Quat::LookRotation(heading, Vec3::Up());
  Transform& model = Model();
  const Quat facing = model.Rotation();
  const float angle = Quat::Angle(facing, target);

  float strength = input->Speed(), speedFactor = 1, turnFactor = 1;
  if (angle > kSharpTurnAngle) {
    // At full stick, swimming at 0.8 with no booster, a sharp turn gives move = 0.7 * (1 / 1.2) *
    // 0.8, about 0.47.
    strength = input->Speed() / 1.2f;
    speedFactor = 0.7f;
    turnFactor = 1.3f;
  }
  const float water = speed ? speed->CurrentMod() : 1.0f;
  const float move = speedFactor * strength * water * SpeedBoosterModifier();
  if (animator) animator->SetFloat("vertical", move);

  model.SetRotation(Quat::RotateTowards(facing, target, turnFactor * _rotatingSpeed * step));

  // While swimming this is already the swim speed, and move carries the water modifier on top.
  const float baseSpeed = speed ? speed->CurrentSpeed() : PlayerParametersContainer::CurrentSpeed();
  // Follows the stick and not the model's facing, so travel changes direction at once while the
  // model is still turning.
  transform().SetPosition(transform().Position() + heading * (move * baseSpeed * step));
}

}  // namespace tw
