#pragma once
// Shape geometry shared by the physics world: world-space shapes, overlap tests and casts.
// Not part of the physics surface; game code uses Physics and the collider components.
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/math/Vec.h"

namespace tw::physics_detail {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Aabb {
  Vec3 min{kInfinity, kInfinity, kInfinity};
  Vec3 max{-kInfinity, -kInfinity, -kInfinity};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

// Spheres and capsules are both "round": a segment a-b swept by a radius (a == b for a sphere).
// Boxes are oriented: a centre, three unit axes and half extents along them.
struct WorldShape {
  enum class Kind { Round, Box } kind = Kind::Round;
  Vec3 a{}, b{};
  float radius = 0;
  Vec3 center{};
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half{};

  Aabb Bounds() const;
  float MinY() const;
};

// A cast's first contact with one shape.
struct CastResult {
  float distance = kInfinity;  // along the cast direction, of the cast's centre
  Vec3 point{};                // contact point on the shape's surface
  Vec3 normal{};               // surface normal at the contact, pointing out of the shape
};

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);
float SegmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);
Vec3 ClosestPointOnBox(Vec3 p, const WorldShape& box);
float PointBoxDistanceSq(Vec3 p, const WorldShape& box);
float SegmentBoxDistanceSq(Vec3 a, Vec3 b, const WorldShape& box);
bool BoxesOverlap(const WorldShape& a, const WorldShape& b);

bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
bool SphereOverlapsShape(Vec3 center, float radius, const WorldShape& s);

// Sweeps a sphere of `radius` (0 for a ray) from `origin` along the unit `dir` up to `maxDistance`.
// A shape the sphere already touches at the start is not reported, as engines usually do: a cast
// from inside a volume finds what lies beyond it.
bool CastShape(const WorldShape& s, Vec3 origin, Vec3 dir, float maxDistance, float radius, CastResult& out);

// Ray entry into simple volumes; false when the origin is inside or the ray misses.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t);
bool RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float& t);
bool RayBox(Vec3 o, Vec3 d, const WorldShape& box, Vec3 half, float& t);

}  // namespace tw::physics_detail

namespace tw {
class Collider;
}

namespace tw::physics_detail {
// The collider's shape in world space from its Transform as it is now. Heightfields give the box
// around their samples.
WorldShape BuildWorldShape(const Collider& c);
// The collider's own fields that shape it; with its Transform they decide its world shape.
struct ShapeParams {
  Vec3 center{};
  Vec3 size{};
  float radius = 0, height = 0;
  int direction = 0;
  bool operator==(const ShapeParams&) const = default;
};
ShapeParams ParamsOf(const Collider& c);
}  // namespace tw::physics_detail
