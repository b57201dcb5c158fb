#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticValue.h"

namespace tw {

class Animator;
class PlayerUserInputController;
class SpeedParameter;
class Transform;

// Turns the lifeguard's model toward the stick and moves the lifeguard every physics step. The
// move sets the position directly (the body only keeps it on the ground). A sharp turn (more
// than 75 degrees off the stick) slows the move to 0.7 / 1.2 of its speed and turns 1.3 times
// as fast.
class PlayerController : public Component {
 public:
  // The lifeguard model's animator; the model's object is what turns.
  Ref<Animator> _animator;
  // Degrees per second.
  float _rotatingSpeed = 50;
  // Empty: the scene's PlayerUserInputController::Instance().
  Ref<PlayerUserInputController> _playerUserInputController;

  // The speed booster's factor. The booster installs its source; with none it is 1.
  using SpeedModifierSource = float (*)();
  static inline StaticValue<SpeedModifierSource> speedBoosterModifierSource{nullptr};
  static float SpeedBoosterModifier() {
    const SpeedModifierSource source = *speedBoosterModifierSource;
    return source ? source() : 1.0f;
  }

  static constexpr float kSharpTurnAngle = 75.0f;

  void Awake() override;
  void FixedUpdate() override;

 private:
  Transform& Model() const;
  Ref<SpeedParameter> _speedParameter;
};

}  // namespace tw
