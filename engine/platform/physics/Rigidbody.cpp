#include "platform/physics/Rigidbody.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace tw {

Rigidbody::~Rigidbody() {
  if (world_) world_->UnregisterBody(*this);
}

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().RegisterBody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->UnregisterBody(*this);
  grounded_ = false;
}

}  // namespace tw
