/*
 * Projects a world position to pixels and compares it with the screen size read at each call. At
 * 1920 pixels wide, x = 1921 is offscreen.
 */
#include "core/CameraUtilities.h"

#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/presentation/Camera.h"

namespace tw {

bool CameraUtilities::IsTransformOffscreen(const Camera& camera, const Transform& target) {
  const Vec3 p = camera.WorldToScreenPoint(target.Position());
  const Screen& screen = Screen::Get();
  return p.x < 0 || p.y < 0 || p.x > static_cast<float>(screen.Width()) || p.y > static_cast<float>(screen.Height());
}

}  // namespace tw
