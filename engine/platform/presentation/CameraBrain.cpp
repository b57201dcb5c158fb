/*
 * Drives the Camera on the same object from whichever virtual camera is live, once per LateUpdate.
 * Active virtual cameras are ticked before the live one is read. A change of live camera records
 * the starting pose, and each later frame writes either a blended or the exact goal pose.
 */
#include "platform/presentation/CameraBrain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/VirtualCamera.h"

namespace tw {

void CameraBrain::LateUpdate() {
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) return;
  float dt = Time::Get().DeltaTime();
  for (VirtualCamera* v : VirtualCamera::All())
    if (v->IsActiveAndEnabled()) v->Tick(dt);

  VirtualCamera* live = VirtualCamera::Live();
  if (live != active_.Get()) {
    // Cut on the very first pose; blend from wherever the camera is on later switches.
    bool blend = live && blendTime > 0 && hadPose_;
    blendFromPosition_ = camera->transform().Position();
    blendFromSize_ = camera->orthographicSize;
    blendElapsed_ = 0;
    // Zero duration makes the blend test below fail, so the goal is applied at once.
    blendDuration_ = blend ? blendTime : 0;
    active_.Reset(live);
  }
  hadPose_ = true;
  if (!live) return;

  Vec3 goal = live->Position();
  float goalSize = live->orthographicSize;
  if (blendElapsed_ < blendDuration_) {
    blendElapsed_ += dt;
    float f = Mathf::Clamp01(blendElapsed_ / blendDuration_);
    // Smoothstep eases both ends: 0.25 becomes 0.15625, while 0.5 stays 0.5.
    f = f * f * (3 - 2 * f);
    camera->transform().SetPosition(Vec3::LerpUnclamped(blendFromPosition_, goal, f));
    camera->orthographicSize = Mathf::LerpUnclamped(blendFromSize_, goalSize, f);
  } else {
    camera->transform().SetPosition(goal);
    camera->orthographicSize = goalSize;
  }
}

}  // namespace tw
