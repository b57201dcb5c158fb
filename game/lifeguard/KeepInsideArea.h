#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tw {

// The edge of the world: keeps its object inside a rectangle of the ground, as the island's
// cliffs and the buoy line at sea would. Runs after the movement of the same object each step.
class KeepInsideArea : public Component {
 public:
  Vec2 min{-120, -120};  // x, z
  Vec2 max{120, 120};
  void FixedUpdate() override;
};

}  // namespace tw
