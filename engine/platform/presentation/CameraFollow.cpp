/*
 * Moves its own transform towards a target plus offset and look-ahead in LateUpdate, or at once
 * through Snap. It stands aside while an active CameraBrain has a live virtual camera, so two
 * writers don't fight over one transform.
 */
#include "platform/presentation/CameraFollow.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/CameraBrain.h"
#include "platform/presentation/VirtualCamera.h"

namespace tw {

void CameraFollow::SetFollow(Transform* target) {
  target_.Reset(target ? &target->gameObject() : nullptr);
  // Otherwise the distance between the old and new target would count as velocity in the next lead
  // update.
  hasLastPosition_ = false;
  lead_ = {};
}

Transform* CameraFollow::Follow() const {
  GameObject* o = target_.Get();
  return o ? &o->transform() : nullptr;
}

void CameraFollow::Snap() {
  if (Transform* t = Follow()) transform().SetPosition(t->Position() + offset + lead_);
}

void CameraFollow::UpdateLead(Vec3 targetPosition, float dt) {
  if (leadTime <= 0 || maxLead <= 0) {
    lead_ = {};
    return;
  }
  if (hasLastPosition_ && dt > 0) {
    Vec3 velocity = (targetPosition - lastTargetPosition_) / dt;
    velocity.y = 0;
    Vec3 goal = velocity * leadTime;
    const float length = goal.Magnitude();
    // Shortens the vector but keeps its direction: length 6 with maxLead 4 scales by 2/3.
    if (length > maxLead) goal = goal * (maxLead / length);
    const float k = leadSmoothTime > 0 ? 1 - std::exp(-dt / leadSmoothTime) : 1.0f;
    lead_ = Vec3::LerpUnclamped(lead_, goal, k);
  }
  lastTargetPosition_ = targetPosition;
  hasLastPosition_ = true;
}

void CameraFollow::LateUpdate() {
  Transform* t = Follow();
  if (!t) return;
  if (auto* brain = gameObject().GetComponent<CameraBrain>();
      brain && brain->IsActiveAndEnabled() && VirtualCamera::Live())
    return;
  float dt = Time::Get().DeltaTime();
  UpdateLead(t->Position(), dt);
  Vec3 goal = t->Position() + offset + lead_;
  if (smoothTime <= 0) {
    transform().SetPosition(goal);
    return;
  }
  // The exponential makes easing independent of frame rate: two steps of dt/2 close the same share
  // of a fixed gap as one of dt.
  float k = 1 - std::exp(-dt / smoothTime);
  transform().SetPosition(Vec3::LerpUnclamped(transform().Position(), goal, k));
}

}  // namespace tw
