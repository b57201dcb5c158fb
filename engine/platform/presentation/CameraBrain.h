#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {

class VirtualCamera;

// Put next to a Camera: each frame (after movement) it gives the camera the pose of the live
// virtual camera, blending over `blendTime` seconds of game time when the live one changes.
// With no live virtual camera it leaves the camera alone.
class CameraBrain : public Component {
 public:
  float blendTime = 0.5f;

  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blendElapsed_ < blendDuration_; }

  void LateUpdate() override;

 private:
  Ref<VirtualCamera> active_;
  Vec3 blendFromPosition_{};
  float blendFromSize_ = 0;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  bool hadPose_ = false;
};

}  // namespace tw
