#include "platform/presentation/CameraFollow.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/CameraBrain.h"
#include "platform/presentation/VirtualCamera.h"

namespace tw {

void CameraFollow::SetFollow(Transform* target) { target_.Reset(target ? &target->gameObject() : nullptr); }

Transform* CameraFollow::Follow() const {
  GameObject* o = target_.Get();
  return o ? &o->transform() : nullptr;
}

void CameraFollow::Snap() {
  if (Transform* t = Follow()) transform().SetPosition(t->Position() + offset);
}

void CameraFollow::LateUpdate() {
  Transform* t = Follow();
  if (!t) return;
  if (auto* brain = gameObject().GetComponent<CameraBrain>();
      brain && brain->IsActiveAndEnabled() && VirtualCamera::Live())
    return;
  Vec3 goal = t->Position() + offset;
  float dt = Time::Get().DeltaTime();
  if (smoothTime <= 0) {
    transform().SetPosition(goal);
    return;
  }
  float k = 1 - std::exp(-dt / smoothTime);
  transform().SetPosition(Vec3::LerpUnclamped(transform().Position(), goal, k));
}

}  // namespace tw
