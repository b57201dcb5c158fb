#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Sphere, Box, Capsule, Heightfield };

// World-space axis-aligned bounds.
struct Bounds {
  Vec3 min{};
  Vec3 max{};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

// A physics volume on an object. It follows the object's Transform (its pose is taken each
// physics step), sits on the object's layer, and belongs to the scene's PhysicsWorld while it is
// enabled and its object active. A trigger reports contacts with every collider it touches
// (OnTriggerEnter / Stay / Exit on the components of both objects); two non-triggers report nothing.
class Collider : public Component {
 public:
  ~Collider() override;

  Vec3 center{};  // in the object's local space
  bool isTrigger = false;

  ColliderShape Shape() const { return shape_; }
  // The enabled Rigidbody on this object or its nearest ancestor that has one, if any.
  Rigidbody* attachedRigidbody() const;
  // The world bounds from the current Transform.
  Bounds bounds() const;
  // Currently part of the physics world (enabled, active, not destroyed).
  bool Registered() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}

 private:
  friend class PhysicsWorld;
  ColliderShape shape_;
  PhysicsWorld* world_ = nullptr;
  uint32_t proxy_ = 0;
  uint64_t registrationId_ = 0;
  Ref<Rigidbody> attachedBody_;
};

}  // namespace tw
