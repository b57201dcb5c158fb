#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;
class GravityMotionSequence;
class MoneyFlyingComponent;
class ShapeRenderer;

// Height, seen from straight above: while its object is in the air (a swimmer thrown ashore, a
// coin bursting out or flying to the lifeguard) the figure grows with its height above the
// ground and casts a shadow that falls away from it, so an arc reads as an arc.
class AirborneLook : public Component {
 public:
  Ref<GravityMotionSequence> flight;
  Ref<MoneyFlyingComponent> coin;
  Ref<GameObject> figure;  // scaled with the height
  Ref<ShapeRenderer> shadow;
  float growPerUnit = 0.12f;
  float shadowPerUnit = 0.35f;

  void Update() override;

 private:
  bool Airborne() const;
  bool wasAirborne_ = false;
};

}  // namespace tw
