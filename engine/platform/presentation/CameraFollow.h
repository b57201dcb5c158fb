#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {

// Keeps its object over a target, `offset` away, easing towards it on game time (after the
// frame's movement). A virtual camera that is live on this object's CameraBrain takes precedence.
class CameraFollow : public Component {
 public:
  void SetFollow(Transform* target);
  Transform* Follow() const;
  // Jumps to the target at once.
  void Snap();

  Vec3 offset{0, 20, 0};
  // Seconds to close most (about 63%) of the gap; 0 or less snaps each frame.
  float smoothTime = 0.15f;

  void LateUpdate() override;

 private:
  Ref<GameObject> target_;
};

}  // namespace tw
