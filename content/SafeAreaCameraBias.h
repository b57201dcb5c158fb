#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class CameraFollow;
class Transform;
}

namespace tw::content {

// Shifts the following camera a little so the tutorial's current target is seen inside the safe
// area, not under a panel, as far as the lifeguard stays inside it too: while the target is far
// off the view leans towards it, so it comes into sight framed. Eased; back to no shift once the
// tutorial shows no target.
class SafeAreaCameraBias : public Component {
 public:
  Ref<CameraFollow> follow;
  // Pixels kept between the target (or the lifeguard) and the safe area's edge.
  float margin = 48;
  float smoothTime = 0.35f;

  Vec2 Bias() const { return bias_; }

  void Start() override;
  void LateUpdate() override;

 private:
  Vec3 baseOffset_{};
  Vec2 bias_{};
  const Transform* lastTarget_ = nullptr;  // compared only
};

}  // namespace tw::content
