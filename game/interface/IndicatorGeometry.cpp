/*
 * Plain calculations for placing, sizing and filling indicators. They keep no state, and
 * RectCrossing builds on SegmentCrossing by trying the rectangle's four edges in turn.
 */
#include "interface/IndicatorGeometry.h"

#include <cmath>

namespace tw::indicator {

namespace {
float Cross(Vec2 u, Vec2 w) { return u.x * w.y - u.y * w.x; }
// A value of 0 or more counts as positive.
bool SameSign(float p, float q) { return (p >= 0) == (q >= 0); }
}  // namespace

bool SegmentCrossing(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2& crossing) {
  const float ca = Cross(b - a, d - a);
  if (ca == 0) return false;
  const float cb = Cross(b - a, c - a);
  // Both ends on the same side of the line, or one exactly on it, mean no crossing.
  if (cb == 0 || SameSign(cb, ca)) return false;
  const float cc = Cross(d - c, b - c);
  if (cc == 0) return false;
  const float cd = Cross(d - c, a - c);
  if (cd == 0 || SameSign(cd, cc)) return false;
  // For (0,0) to (4,0) against (1,-1) to (1,1), `cd` is 2 and `cc` is -6, so the crossing lies 2/8
  // along, at (1,0).
  crossing = a + (b - a) * (std::fabs(cd) / std::fabs(cc - cd));
  return true;
}

bool RectCrossing(Vec2 a, Vec2 b, const Rect& r, Vec2& crossing) {
  const Vec2 bl{r.xMin(), r.yMin()}, tl{r.xMin(), r.yMax()}, br{r.xMax(), r.yMin()}, tr{r.xMax(), r.yMax()};
  return SegmentCrossing(a, b, bl, tl, crossing) || SegmentCrossing(a, b, bl, br, crossing) ||
         SegmentCrossing(a, b, tr, br, crossing) || SegmentCrossing(a, b, tr, tl, crossing);
}

float ScaleForDistance(float distance, float minDistance, float range, float minScale, float maxScale) {
  if (!(distance > minDistance)) return 1.0f;
  const float f = range > 0 ? Mathf::Clamp01(std::min(distance - minDistance, range) / range) : 1.0f;
  // With minimum 10, range 40 and scales 0.5 to 1, a distance of 30 gives 0.75.
  return maxScale + (minScale - maxScale) * f;
}

bool IsOffscreen(const Rect& own, float scale, Vec2 at, const Rect& parent) {
  // Touching the upper or right edge counts as off screen, touching the lower or left edge does
  // not.
  const Rect box{own.x + at.x, own.y + at.y, own.width * scale, own.height * scale};
  return box.xMin() < parent.xMin() || box.xMax() >= parent.xMax() || box.yMin() < parent.yMin() ||
         box.yMax() >= parent.yMax();
}

Vec3 AnchorFor(Vec3 lifeguard, Vec3 target, float reach) {
  Vec3 toTarget = target - lifeguard;
  // Only a target with a smaller z is pulled in: with reach 10, one 40 straight behind is anchored
  // 10 behind.
  if (toTarget.Magnitude() > reach && target.z < lifeguard.z) {
    if (toTarget.SqrMagnitude() > reach * reach) toTarget = toTarget * (reach / toTarget.Magnitude());
    return lifeguard + toTarget;
  }
  return target;
}

float Progress(float elapsed, float total) {
  // A zero, negative or NaN total counts as finished, which also avoids the division.
  if (!(total > 0)) return 1.0f;
  return Mathf::Clamp01(elapsed / total);
}

}  // namespace tw::indicator
