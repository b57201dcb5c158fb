#include "economy/AirborneLook.h"

#include <algorithm>

#include "core/GameLayers.h"
#include "economy/GravityMotionSequence.h"
#include "economy/MoneyFlyingComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/presentation/ShapeRenderer.h"

namespace tw {

bool AirborneLook::Airborne() const {
  if (const GravityMotionSequence* f = flight.Get(); f && f->Enabled()) return true;
  if (const MoneyFlyingComponent* c = coin.Get(); c && (c->isDropping || c->isMoving())) return true;
  return false;
}

void AirborneLook::Update() {
  const bool airborne = Airborne();
  if (!airborne && !wasAirborne_) return;
  wasAirborne_ = airborne;
  float height = 0;
  if (airborne) {
    const Vec3 p = transform().Position();
    RaycastHit hit;
    if (Physics::Raycast(p + Vec3(0, 60, 0), Vec3::Down(), 120, LayerMask::Bit(Layers::Ground), &hit))
      height = std::max(0.0f, p.y - hit.point.y);
  }
  if (GameObject* f = figure.Get()) {
    const float s = 1 + growPerUnit * height;
    f->transform().SetLocalScale({s, 1, s});
  }
  if (ShapeRenderer* s = shadow.Get()) {
    s->visible = airborne && height > 0.05f;
    // The sun stands high in the south-west: shadows fall to the north-east of the figure.
    // The offset is taken in the shape's own space, which tumbles with the throw.
    const Vec3 fall(shadowPerUnit * height, 0, shadowPerUnit * height);
    s->offset = Quat::Inverse(s->transform().Rotation()) * fall;
  }
}

}  // namespace tw
