/*
 * Clamps world x and z each physics step, the rectangle's y bounding z, and leaves the height
 * alone.
 */
#include "lifeguard/KeepInsideArea.h"

#include "platform/core/GameObject.h"

namespace tw {

void KeepInsideArea::FixedUpdate() {
  Transform& t = transform();
  Vec3 p = t.Position();
  const float x = Mathf::Clamp(p.x, min.x, max.x);
  const float z = Mathf::Clamp(p.z, min.y, max.y);
  if (x != p.x || z != p.z) t.SetPosition({x, p.y, z});
}

}  // namespace tw
