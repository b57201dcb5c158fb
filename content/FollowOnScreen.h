#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class GameObject;
}

namespace tw::content {

// Keeps an interface element over a world object, `offset` interface units from its screen point
// (the carried count rides above the lifeguard's head).
class FollowOnScreen : public Component {
 public:
  Ref<GameObject> target;
  Vec2 offset{};

  void LateUpdate() override;
};

}  // namespace tw::content
