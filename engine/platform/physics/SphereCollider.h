#pragma once
#include "platform/physics/Collider.h"

namespace tw {

// A sphere around `center`; the radius grows with the object's largest scale axis.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  explicit SphereCollider(float r) : Collider(ColliderShape::Sphere), radius(r) {}
  float radius = 0.5f;
};

}  // namespace tw
