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
  // Looking ahead: the goal moves by the target's ground velocity times `leadTime`, at most
  // `maxLead` units, eased over `leadSmoothTime`, so more is seen where the target is going.
  // 0 (the default) does not lead.
  float leadTime = 0;
  float maxLead = 0;
  float leadSmoothTime = 0.4f;

  // The current look-ahead (x, z in world units).
  Vec3 Lead() const { return lead_; }

  void LateUpdate() override;

 private:
  void UpdateLead(Vec3 targetPosition, float dt);

  Ref<GameObject> target_;
  Vec3 lead_{};
  Vec3 lastTargetPosition_{};
  bool hasLastPosition_ = false;
};

}  // namespace tw
