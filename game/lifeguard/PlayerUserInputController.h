#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"
#include "platform/math/Vec.h"

namespace tw {

// The on-screen stick: a touch sets its centre where the finger lands; dragging gives a direction
// and a strength. The touch is tracked every frame, the stick is evaluated every physics step.
// On a desktop the arrow keys and WASD steer too, when no touch is in progress: a held direction
// is the stick dragged all the way that way, so the speeds and the turn rule are the stick's.
// Other systems take the controls away by disabling this component and give them back by
// enabling it.
class PlayerUserInputController : public Component,
                                  public SceneInstance<PlayerUserInputController, InstancePolicy::LatestWins> {
 public:
  // Screen pixels: a drag up to minTouchDistance gives no input, maxTouchDistance gives full strength.
  float minTouchDistance = 0.2f;
  float maxTouchDistance = 1.0f;

  Vec2 Direction() const { return _direction; }
  // Stick strength 0..1.
  float Speed() const { return speed_; }
  // A touch is in progress.
  bool WasTouch() const { return _wasTouch; }
  // Steered at the last physics step: a touch in progress or steering keys held.
  bool Steering() const { return _wasTouch || keyboard_; }
  // The direction the held steering keys give (up the screen is +y), or zero.
  static Vec2 KeyboardDirection();
  // Enabled and a touch in progress.
  bool IsActive() const { return Enabled() && _wasTouch; }
  Vec2 StartTouchPos() const { return startTouchPos; }
  Vec2 CurrentTouchPos() const { return currentTouchPos; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void HashState(StateHash& hash) const override;

 private:
  bool _wasTouch = false;
  bool keyboard_ = false;
  Vec2 startTouchPos{};
  Vec2 currentTouchPos{};
  Vec2 _direction{};
  float speed_ = 0;
};

}  // namespace tw
