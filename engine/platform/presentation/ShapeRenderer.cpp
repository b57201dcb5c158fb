/*
 * Works out the colour, centre, size and yaw a shape is drawn with, read afresh from the object's
 * components and transform on each call.
 */
#include "platform/presentation/ShapeRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/presentation/MaterialColor.h"

namespace tw {

Color ShapeRenderer::EffectiveColor() const {
  if (auto* m = gameObject().GetComponent<MaterialColor>()) return color * m->Tint();
  return color;
}

Vec3 ShapeRenderer::WorldCenter() const { return transform().Position() + transform().Rotation() * offset; }

Vec2 ShapeRenderer::WorldSize() const {
  if (!scaleWithTransform) return size;
  Vec3 s = transform().LossyScale();
  // The shape's y lies along world z, hence s.z; a mirrored scale loses its sign.
  return {size.x * std::fabs(s.x), size.y * std::fabs(s.z)};
}

float ShapeRenderer::Yaw() const {
  Vec3 f = transform().Forward();
  // Facing straight up or down leaves no heading, so 0 is returned.
  if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return 0;
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

}  // namespace tw
