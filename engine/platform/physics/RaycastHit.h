#pragma once
#include "platform/math/Vec.h"

namespace tw {

class Collider;

// What a ray, line or sphere cast met first.
struct RaycastHit {
  Vec3 point{};        // on the surface of the collider hit
  Vec3 normal{};       // the surface normal there
  float distance = 0;  // along the cast, from its origin (of the sphere's centre for sphere casts)
  Collider* collider = nullptr;
};

}  // namespace tw
