#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tw {

class PhysicsWorld;

// A moving body. Each physics step a non-kinematic body falls with gravity (when `useGravity`),
// moves by its velocity and is lifted out of the ground heightfield, resting on it. Its lowest
// point is the lowest of its non-trigger colliders (on its object and on children without a
// body of their own), or its pivot when it has none. Game code may also place it directly through
// its Transform; the body carries on from there. A kinematic body is never moved by the world.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  bool useGravity = true;
  bool isKinematic = false;
  Vec3 velocity{};
  // Linear damping per second (0: none).
  float drag = 0.0f;

  // Resting on (or touching) the ground at the last physics step.
  bool IsGrounded() const { return grounded_; }

  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHash& hash) const override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  bool grounded_ = false;
  bool moved_ = false;
  bool hasSolid_ = false;
  float lowestY_ = 0;
  float lift_ = 0;
};

}  // namespace tw
