/*
 * Ties the body's registration with the scene's PhysicsWorld to its enabled state and lifetime,
 * and feeds its motion fields to the state hash.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Scene.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/physics/PhysicsWorld.h"

namespace tw {

Rigidbody::~Rigidbody() {
  if (world_) world_->UnregisterBody(*this);
}

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().RegisterBody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->UnregisterBody(*this);
  // Cleared so IsGrounded does not keep reporting the last step's contact.
  grounded_ = false;
}

void Rigidbody::HashState(StateHash& hash) const {
  hash.Add(useGravity).Add(isKinematic).Add(velocity).Add(drag).Add(grounded_);
}

}  // namespace tw
