#pragma once
#include "platform/physics/Collider.h"

namespace tw {

// A box of `size` around `center`, turning and scaling with its object.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  explicit BoxCollider(Vec3 s) : Collider(ColliderShape::Box), size(s) {}
  Vec3 size{1, 1, 1};
};

}  // namespace tw
