#pragma once
#include "platform/physics/Collider.h"

namespace tw {

// A capsule around `center`: `height` end to end (caps included) along the local axis
// `direction` (0 = x, 1 = y, 2 = z). A height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  CapsuleCollider(float r, float h, int dir = 1)
      : Collider(ColliderShape::Capsule), radius(r), height(h), direction(dir) {}
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
};

}  // namespace tw
