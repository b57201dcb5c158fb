#include "economy/BezierCurve.h"

#include "platform/math/Mathf.h"

namespace tw {

Vec3 BezierCurve::EvaluatePosition(float coef) const {
  const float t = Mathf::Clamp01(coef);
  // De Casteljau: two lerps along the legs, then one between them.
  const Vec3 a = Vec3::LerpUnclamped(point_1_, point_2_, t);
  const Vec3 b = Vec3::LerpUnclamped(point_2_, point_3_, t);
  return Vec3::LerpUnclamped(a, b, t);
}

}  // namespace tw
