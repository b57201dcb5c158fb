/*
 * Answers overlap and distance queries between world-space shapes and finds where a moving ray or
 * sphere first meets one. Round shapes reduce to point, segment and radius tests, boxes to
 * projections on their three axes. ShapesOverlap and SphereOverlapsShape compare squared distances
 * with squared radii, leaving box pairs to a separating axis test. CastShape turns a sphere sweep
 * into a ray against the target grown by the sphere's radius, then derives the contact from the
 * centre's position at impact. The functions keep no state, and the box maths relies on unit,
 * mutually perpendicular axes.
 */
#include "platform/physics/detail/Geometry.h"

#include <algorithm>

namespace tw::physics_detail {

namespace {
inline Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float Comp(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
inline Vec3 WithComp(Vec3 v, int i, float value) {
  if (i == 0)
    v.x = value;
  else if (i == 1)
    v.y = value;
  else
    v.z = value;
  return v;
}
}  // namespace

Aabb WorldShape::Bounds() const {
  Aabb box;
  if (kind == Kind::Round) {
    Vec3 r{radius, radius, radius};
    box.min = {std::min(a.x, b.x) - r.x, std::min(a.y, b.y) - r.y, std::min(a.z, b.z) - r.z};
    box.max = {std::max(a.x, b.x) + r.x, std::max(a.y, b.y) + r.y, std::max(a.z, b.z) + r.z};
    return box;
  }
  // Each world extent sums the box axes' absolute components times their half sizes. A box of half
  // size 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
  Vec3 e = Abs(axis[0]) * half.x + Abs(axis[1]) * half.y + Abs(axis[2]) * half.z;
  box.min = center - e;
  box.max = center + e;
  return box;
}

// Takes only the y part of what Bounds computes, so the two must stay in step.
float WorldShape::MinY() const {
  if (kind == Kind::Round) return std::min(a.y, b.y) - radius;
  return center.y - (std::fabs(axis[0].y) * half.x + std::fabs(axis[1].y) * half.y + std::fabs(axis[2].y) * half.z);
}

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // A sphere has a == b; returning early avoids dividing by zero.
  if (len2 <= 1e-12f) return a;
  float t = Mathf::Clamp01(Vec3::Dot(p - a, ab) / len2);
  return a + ab * t;
}

float SegmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  // Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vec3::Dot(d2, r);
  float s = 0, t = 0;
  constexpr float eps = 1e-12f;
  // Segments shorter than about 1e-6 count as points, which keeps a and e out of the divisions
  // below.
  if (a <= eps && e <= eps) return r.SqrMagnitude();
  if (a <= eps) {
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vec3::Dot(d1, r);
    if (e <= eps) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vec3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have denom near 0 and many equally close pairs, so s = 0 is picked and t
      // follows from it.
      s = denom > eps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves 0..1 it is pinned to that end, and s must be solved again for the pinned
      // point; the old s belonged to the unclamped t.
      if (t < 0) {
        t = 0;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  Vec3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
  return (c1 - c2).SqrMagnitude();
}

Vec3 ClosestPointOnBox(Vec3 p, const WorldShape& box) {
  Vec3 d = p - box.center;
  Vec3 q = box.center;
  for (int i = 0; i < 3; ++i) {
    float h = Comp(box.half, i);
    // Clamping the offset along each axis leaves a point inside the box unchanged and moves an
    // outside one to the surface.
    float dist = Mathf::Clamp(Vec3::Dot(d, box.axis[i]), -h, h);
    q += box.axis[i] * dist;
  }
  return q;
}

float PointBoxDistanceSq(Vec3 p, const WorldShape& box) {
  Vec3 d = p - box.center;
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    // Only the part beyond a face counts, so the result is 0 anywhere inside the box.
    float excess = std::fabs(Vec3::Dot(d, box.axis[i])) - Comp(box.half, i);
    if (excess > 0) sum += excess * excess;
  }
  return sum;
}

float SegmentBoxDistanceSq(Vec3 a, Vec3 b, const WorldShape& box) {
  // The distance from a point moving along the segment to a convex box is convex in the
  // segment parameter, so a golden-section search finds its minimum.
  if ((b - a).SqrMagnitude() <= 1e-12f) return PointBoxDistanceSq(a, box);
  constexpr float g = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = PointBoxDistanceSq(a + (b - a) * x1, box), f2 = PointBoxDistanceSq(a + (b - a) * x2, box);
  // The interval shrinks by 0.618 a round, so it passes 1e-6 after about 29 rounds; 40 is only a
  // cap.
  for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
    if (f1 <= f2) {
      hi = x2;
      // The golden ratio puts the surviving probe exactly where the narrower interval needs one,
      // so each round costs a single new distance evaluation.
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = PointBoxDistanceSq(a + (b - a) * x1, box);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = PointBoxDistanceSq(a + (b - a) * x2, box);
    }
  }
  float best = std::min(f1, f2);
  // The probes approach the segment's ends without reaching them, so both ends are measured as
  // well.
  best = std::min(best, PointBoxDistanceSq(a, box));
  return std::min(best, PointBoxDistanceSq(b, box));
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  // Separating axis test of two oriented boxes (Ericson 4.4.1).
  float ra, rb;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
      // The cross product of two nearly parallel edges is almost zero, and rounding could then
      // show a false gap. The small addition tips such cases towards overlap.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  Vec3 tw = b.center - a.center;
  float t[3] = {Vec3::Dot(tw, a.axis[0]), Vec3::Dot(tw, a.axis[1]), Vec3::Dot(tw, a.axis[2])};
  float ea[3] = {a.half.x, a.half.y, a.half.z}, eb[3] = {b.half.x, b.half.y, b.half.z};
  // The boxes are apart if some axis shows a centre distance above the sum of their projected half
  // sizes. Face normals come first, a's then b's, followed by the nine edge pairs.
  for (int i = 0; i < 3; ++i) {
    ra = ea[i];
    rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    ra = ea[0] * AbsR[0][i] + ea[1] * AbsR[1][i] + ea[2] * AbsR[2][i];
    rb = eb[i];
    if (std::fabs(t[0] * R[0][i] + t[1] * R[1][i] + t[2] * R[2][i]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so only the
    // other two extents of each box contribute. It is not normalised, which is harmless because
    // both sides of the comparison scale alike.
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Round && b.kind == K::Round) {
    float r = a.radius + b.radius;
    // Two round shapes meet when their core segments come within the summed radii; exact touching
    // counts as overlap.
    return SegmentSegmentDistanceSq(a.a, a.b, b.a, b.b) <= r * r;
  }
  if (a.kind == K::Round) return SegmentBoxDistanceSq(a.a, a.b, b) <= a.radius * a.radius;
  if (b.kind == K::Round) return SegmentBoxDistanceSq(b.a, b.b, a) <= b.radius * b.radius;
  return BoxesOverlap(a, b);
}

bool SphereOverlapsShape(Vec3 center, float radius, const WorldShape& s) {
  if (s.kind == WorldShape::Kind::Round) {
    float r = radius + s.radius;
    return (ClosestPointOnSegment(center, s.a, s.b) - center).SqrMagnitude() <= r * r;
  }
  return PointBoxDistanceSq(center, s) <= radius * radius;
}

// Solves the quadratic for a unit d, whose leading coefficient is 1. From z = -5 towards a unit
// sphere at 0: cc = 24, b = -5, disc = 1, so t = 5 - 1 = 4. On false, t is left unset or unchanged
// for the caller to ignore.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
  Vec3 m = o - c;
  float cc = m.SqrMagnitude() - r * r;
  if (cc <= 0) return false;  // starts inside
  float b = Vec3::Dot(m, d);
  if (b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  if (t < 0) t = 0;
  return true;
}

bool RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float& t) {
  // Tested against the whole capsule, because an origin inside one part could otherwise still
  // report entering another.
  if ((ClosestPointOnSegment(o, a, b) - o).SqrMagnitude() <= r * r) return false;
  // The capsule is the union of its side and its two end spheres; the first entry into any
  // part is the entry into the whole.
  float best = kInfinity, tt;
  if (RaySphere(o, d, a, r, tt)) best = std::min(best, tt);
  if (RaySphere(o, d, b, r, tt)) best = std::min(best, tt);
  Vec3 ba = b - a, oa = o - a;
  float baba = ba.SqrMagnitude();
  if (baba > 1e-12f) {
    float bard = Vec3::Dot(ba, d), baoa = Vec3::Dot(ba, oa), rdoa = Vec3::Dot(d, oa), oaoa = oa.SqrMagnitude();
    float qa = baba - bard * bard;
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - r * r * baba;
    float h = qb * qb - qa * qc;
    // qa nears 0 when the ray runs along the axis; only the end spheres can be entered first then.
    if (qa > 1e-9f && h >= 0) {
      float tc = (-qb - std::sqrt(h)) / qa;
      // y is the position along the axis scaled by its length, so 0..baba spans the side; hits
      // beyond it belong to the end spheres.
      float y = baoa + tc * bard;
      if (tc >= 0 && y >= 0 && y <= baba) best = std::min(best, tc);
    }
  }
  if (best == kInfinity) return false;
  t = best;
  return true;
}

// Intersects the ray's intervals between the three pairs of faces. With p = -5, dir = 1 and h = 1
// one pair gives 4..6, and the latest entry over the axes is the hit. The extents are passed
// separately so that CastShape can supply grown ones.
bool RayBox(Vec3 o, Vec3 d, const WorldShape& box, Vec3 half, float& t) {
  Vec3 rel = o - box.center;
  float tmin = 0, tmax = kInfinity;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    float p = Vec3::Dot(rel, box.axis[i]);
    float dir = Vec3::Dot(d, box.axis[i]);
    float h = Comp(half, i);
    if (std::fabs(p) > h) inside = false;
    if (std::fabs(dir) < 1e-9f) {
      // A ray parallel to these faces never crosses them, so it misses if it starts outside them
      // and is otherwise unconstrained by this axis.
      if (std::fabs(p) > h) return false;
      continue;
    }
    float t1 = (-h - p) / dir, t2 = (h - p) / dir;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    // tmin starts at 0, so a box wholly behind the origin fails here too.
    if (tmin > tmax) return false;
  }
  if (inside) return false;
  t = tmin;
  return true;
}

namespace {

Vec3 BoxFaceNormal(Vec3 p, const WorldShape& box) {
  Vec3 rel = p - box.center;
  int best = 0;
  float bestRatio = -1;
  float sign = 1;
  for (int i = 0; i < 3; ++i) {
    float h = Comp(box.half, i);
    float proj = Vec3::Dot(rel, box.axis[i]);
    // Dividing by the half size finds the face the point is nearest to in proportion, whatever the
    // box's shape. An axis without thickness wins outright, avoiding a division by zero.
    float ratio = h > 0 ? std::fabs(proj) / h : kInfinity;
    if (ratio > bestRatio) {
      bestRatio = ratio;
      best = i;
      sign = proj < 0 ? -1.0f : 1.0f;
    }
  }
  return box.axis[best] * sign;
}

}  // namespace

bool CastShape(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, float radius, CastResult& out) {
  float t = kInfinity;
  if (s.kind == WorldShape::Kind::Round) {
    // Example: a unit sphere at 0 and a cast of radius 0.5 from z = -5 give r = 1.5 and t = 3.5.
    // The centre stops at z = -1.5, and the contact is put back on the real surface at z = -1.
    float r = s.radius + radius;
    bool hit = (s.b - s.a).SqrMagnitude() <= 1e-12f ? RaySphere(origin, dir, s.a, r, t)
                                                    : RayCapsule(origin, dir, s.a, s.b, r, t);
    if (!hit || t > maxDistance) return false;
    Vec3 c = origin + dir * t;
    Vec3 axisPoint = ClosestPointOnSegment(c, s.a, s.b);
    Vec3 n = (c - axisPoint).Normalized();
    // A centre that lands on the core segment gives no direction, so the normal faces back along
    // the cast.
    if (n.SqrMagnitude() == 0) n = -dir;
    out.distance = t;
    out.normal = n;
    out.point = axisPoint + n * s.radius;
    return true;
  }
  if (radius <= 0) {
    if (!RayBox(origin, dir, s, s.half, t) || t > maxDistance) return false;
    out.distance = t;
    out.point = origin + dir * t;
    out.normal = BoxFaceNormal(out.point, s);
    return true;
  }
  // A sphere swept against a box meets the box grown by the radius with rounded edges: the
  // union of the box stretched along each axis and a capsule along each of its twelve edges.
  if (PointBoxDistanceSq(origin, s) <= radius * radius) return false;
  float best = kInfinity, tt;
  for (int i = 0; i < 3; ++i) {
    // Growing one axis at a time covers the flat faces; growing all at once would add square
    // corners that the sphere reaches too early.
    Vec3 grown = WithComp(s.half, i, Comp(s.half, i) + radius);
    if (RayBox(origin, dir, s, grown, tt)) best = std::min(best, tt);
  }
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    Vec3 along = s.axis[i] * Comp(s.half, i);
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sk = -1; sk <= 1; sk += 2) {
        // The middle of one edge parallel to axis i; the signs pick its side on the other two
        // axes.
        Vec3 mid = s.center + s.axis[j] * (Comp(s.half, j) * sj) + s.axis[k] * (Comp(s.half, k) * sk);
        if (RayCapsule(origin, dir, mid - along, mid + along, radius, tt)) best = std::min(best, tt);
      }
  }
  if (best > maxDistance) return false;
  Vec3 c = origin + dir * best;
  Vec3 q = ClosestPointOnBox(c, s);
  Vec3 n = (c - q).Normalized();
  // With a zero radius-sized gap lost to rounding, the face normal stands in.
  if (n.SqrMagnitude() == 0) n = BoxFaceNormal(q, s);
  out.distance = best;
  out.point = q;
  out.normal = n;
  return true;
}

}  // namespace tw::physics_detail
