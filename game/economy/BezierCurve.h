#pragma once
#include "platform/math/Vec.h"

namespace tw {

// The three-point curve a dropped coin follows: from where it jumps out, over a raised middle
// point, down to where it lands. The points are fixed except through ChangePoints.
class BezierCurve {
 public:
  BezierCurve() = default;
  BezierCurve(Vec3 point_1, Vec3 point_2, Vec3 point_3) : point_1_(point_1), point_2_(point_2), point_3_(point_3) {}

  const Vec3& point_1() const { return point_1_; }
  const Vec3& point_2() const { return point_2_; }
  const Vec3& point_3() const { return point_3_; }

  void ChangePoints(Vec3 point_1, Vec3 point_2, Vec3 point_3) {
    point_1_ = point_1;
    point_2_ = point_2;
    point_3_ = point_3;
  }

  // The quadratic Bezier point at `coef`, clamped to 0..1.
  Vec3 EvaluatePosition(float coef) const;

 private:
  Vec3 point_1_{};
  Vec3 point_2_{};
  Vec3 point_3_{};
};

}  // namespace tw
