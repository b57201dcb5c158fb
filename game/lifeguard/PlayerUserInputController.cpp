#include "lifeguard/PlayerUserInputController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/input/Input.h"

namespace tw {

void PlayerUserInputController::Awake() {
  if (!(maxTouchDistance > 0)) {
    LogError(
        "PlayerUserInputController on '{}': maxTouchDistance {} is not above 0; any drag past "
        "minTouchDistance gives full strength",
        gameObject().Name(), maxTouchDistance);
  }
}

void PlayerUserInputController::OnEnable() {
  // A finger lifted while the controls were away must not leave a stale touch behind.
  if (!Input::Get().PointerPressed()) _wasTouch = false;
}

void PlayerUserInputController::OnDisable() {
  keyboard_ = false;
  _direction = {};
  speed_ = 0;
}

void PlayerUserInputController::Update() {
  const Input& input = Input::Get();
  const bool touching = input.TouchCount() > 0;
  // A new touch centres the stick where the finger is. A finger lifted and put down again between
  // two frames still reads as down, but its press is this frame's: it is a new touch too.
  if (touching && (!_wasTouch || input.PointerPressedThisFrame())) {
    _wasTouch = true;
    startTouchPos = currentTouchPos = input.TouchPosition();
  } else if (_wasTouch && !touching) {
    _wasTouch = false;
  } else if (_wasTouch && touching) {
    currentTouchPos = input.TouchPosition();
  }
}

Vec2 PlayerUserInputController::KeyboardDirection() {
  const Input& input = Input::Get();
  auto held = [&input](Key a, Key b) { return input.KeyHeld(a) || input.KeyHeld(b) ? 1.0f : 0.0f; };
  const Vec2 v{held(Key::Right, Key::D) - held(Key::Left, Key::A), held(Key::Up, Key::W) - held(Key::Down, Key::S)};
  return v.SqrMagnitude() > 0 ? v.Normalized() : Vec2{};
}

void PlayerUserInputController::FixedUpdate() {
  keyboard_ = false;
  const float d = Vec2::Distance(startTouchPos, currentTouchPos);
  if (_wasTouch && d > minTouchDistance) {
    _direction = (currentTouchPos - startTouchPos).Normalized();
    speed_ = maxTouchDistance > 0 ? std::min(d, maxTouchDistance) / maxTouchDistance : 1.0f;
  } else if (const Vec2 keys = _wasTouch ? Vec2{} : KeyboardDirection(); keys.SqrMagnitude() > 0) {
    keyboard_ = true;
    _direction = keys;
    speed_ = 1;
  } else {
    _direction = {};
    speed_ = 0;
  }
}

void PlayerUserInputController::HashState(StateHash& hash) const {
  hash.Add(_wasTouch).Add(keyboard_).Add(startTouchPos).Add(currentTouchPos).Add(_direction).Add(speed_);
}

}  // namespace tw
