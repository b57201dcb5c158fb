/*
 * Ties a collider's lifetime to the PhysicsWorld and turns its local shape into world geometry.
 * Enabling registers it, and disabling or destruction unregisters it. ParamsOf copies the raw
 * shape fields, while BuildWorldShape applies the Transform and reduces spheres and capsules to a
 * segment with a radius, boxes and heightfields to a box. The bounds come from that world shape,
 * so they need no registration.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/Geometry.h"

namespace tw {

Collider::~Collider() {
  // Normally gone already (OnDisable); never deliver from a half-destroyed collider.
  if (world_) world_->Unregister(*this, false);
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  // The collider is still whole here, so unlike the destructor this passes true.
  if (world_) world_->Unregister(*this, true);
}

// An unregistered collider searches for its body on each call. A registered one uses the stored
// attachment, which is refreshed first if marked stale.
Rigidbody* Collider::attachedRigidbody() const {
  if (!world_) return PhysicsWorld::FindBody(*this);
  if (world_->attachmentsDirty_) world_->RefreshAttachments();
  return attachedBody_.Get();
}

Bounds Collider::bounds() const {
  physics_detail::Aabb box = physics_detail::BuildWorldShape(*this).Bounds();
  return {box.min, box.max};
}

namespace physics_detail {

namespace {
float AbsComp(Vec3 v, int i) { return std::fabs(i == 0 ? v.x : (i == 1 ? v.y : v.z)); }
Vec3 UnitAxis(int i) { return i == 0 ? Vec3::Right() : (i == 1 ? Vec3::Up() : Vec3::Forward()); }
}  // namespace

// Fields that the shape does not use keep their ShapeParams defaults. The capsule direction is
// copied as it is, without the clamp BuildWorldShape applies.
ShapeParams ParamsOf(const Collider& c) {
  ShapeParams p;
  p.center = c.center;
  switch (c.Shape()) {
    case ColliderShape::Sphere:
      p.radius = static_cast<const SphereCollider&>(c).radius;
      break;
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      p.radius = capsule.radius;
      p.height = capsule.height;
      p.direction = capsule.direction;
      break;
    }
    case ColliderShape::Box:
      p.size = static_cast<const BoxCollider&>(c).size;
      break;
    case ColliderShape::Heightfield:
      break;
  }
  return p;
}

WorldShape BuildWorldShape(const Collider& c) {
  const Transform& t = c.transform();
  WorldShape s;
  switch (c.Shape()) {
    case ColliderShape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      Vec3 scale = t.LossyScale();
      // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, 2, 3) becomes 1.5.
      float k = std::max({AbsComp(scale, 0), AbsComp(scale, 1), AbsComp(scale, 2)});
      s.kind = WorldShape::Kind::Round;
      s.a = s.b = t.TransformPoint(c.center);
      s.radius = std::fabs(sphere.radius) * k;
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      Vec3 scale = t.LossyScale();
      int dir = std::clamp(capsule.direction, 0, 2);
      float along = AbsComp(scale, dir);
      // The modulo picks the two other axes: for direction 1 they are 2 and 0.
      float across = std::max(AbsComp(scale, (dir + 1) % 3), AbsComp(scale, (dir + 2) % 3));
      float r = std::fabs(capsule.radius) * across;
      // At least 2 * r, so the segment's half length cannot go negative. Unscaled, radius 0.5 and
      // height 2 put the ends 0.5 from the middle; height 0.5 is raised to 1 and both ends meet.
      float h = std::max(std::fabs(capsule.height) * along, 2 * r);
      Vec3 mid = t.TransformPoint(c.center);
      Vec3 axis = t.Rotation() * UnitAxis(dir);
      s.kind = WorldShape::Kind::Round;
      s.a = mid + axis * (h * 0.5f - r);
      s.b = mid - axis * (h * 0.5f - r);
      s.radius = r;
      break;
    }
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      Vec3 scale = t.LossyScale();
      Quat q = t.Rotation();
      s.kind = WorldShape::Kind::Box;
      s.center = t.TransformPoint(c.center);
      for (int i = 0; i < 3; ++i) s.axis[i] = q * UnitAxis(i);
      // The absolute value keeps the half extents from going negative under a mirroring scale.
      s.half = {std::fabs(box.size.x * scale.x) * 0.5f, std::fabs(box.size.y * scale.y) * 0.5f,
                std::fabs(box.size.z * scale.z) * 0.5f};
      break;
    }
    case ColliderShape::Heightfield: {
      const auto& hf = static_cast<const GroundHeightfield&>(c);
      // These corners are already in world space and ignore rotation, so neither `center` nor any
      // axis is applied.
      Vec3 lo = hf.MinCorner(), hi = hf.MaxCorner();
      s.kind = WorldShape::Kind::Box;
      s.center = (lo + hi) * 0.5f;
      s.half = (hi - lo) * 0.5f;
      break;
    }
  }
  return s;
}

}  // namespace physics_detail
}  // namespace tw
