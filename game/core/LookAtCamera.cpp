/*
 * Keeps the current rotation when there is no main camera; the half turn must follow LookAt, which
 * replaces the rotation.
 */
#include "core/LookAtCamera.h"

#include "platform/core/Transform.h"
#include "platform/presentation/Camera.h"

namespace tw {

void LookAtCamera::Update() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  transform().LookAt(camera->transform().Position());
  transform().Rotate(Vec3::Up(), 180.0f);
}

}  // namespace tw
