#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Animator;
class GameObject;
class Rigidbody;
class SpeedParameter;

// Tells from the lifeguard's height whether it is on land, in shallow water or swimming, each
// physics step. Swimming starts at or below the swim height and ends only above it by more than
// 0.15, so the state does not flicker at the water line.
class AgentInWaterController : public Component {
 public:
  // World heights: below the slow height the water is shallow; at or below the swim height the
  // lifeguard swims.
  float _slowYPosition = 0;
  float _swimYPosition = 0;
  Ref<Animator> animator;
  // Empty: the body / speed parameter on the same object.
  Ref<Rigidbody> _rigidbody;
  Ref<SpeedParameter> _speedParameter;
  // The water effect object, shown while swimming.
  Ref<GameObject> _waterVFX;

  static constexpr float kLeaveWaterBand = 0.15f;
  static constexpr int kTorpedoHeroLevel = 8;

  // Argument: swimming / standing in shallow water.
  static inline StaticEvent<bool> OnWaterStateChanged;
  static inline StaticEvent<bool> OnSemiWaterStateChanged;

  bool IsInWater() const;
  // The last swimming state announced.
  bool WaterState() const { return waterState; }

  void Awake() override;
  void FixedUpdate() override;
  void HashState(StateHash& hash) const override;

 private:
  void SetHeroAnimation(bool swimming);
  bool waterState = false;
};

}  // namespace tw
