/*
 * Corrects the object's position on each fixed step, first clamping it to the outer rectangle,
 * then undoing the part of the step that enters a closed zone. The accepted position is kept in
 * `last_`, which the next step is judged against and falls back to.
 */
#include "buildings/KeepInsideArea.h"

#include "buildings/MapArea.h"
#include "platform/core/GameObject.h"

namespace tw {

bool KeepInsideArea::IsBlocked(float x, float z) const {
  for (const Blocker& b : blockers) {
    const MapArea* area = b.area.Get();
    if (!area || area->IsAccessable()) continue;
    if (x > b.min.x - bodyRadius && x < b.max.x + bodyRadius && z > b.min.y - bodyRadius && z < b.max.y + bodyRadius)
      return true;
  }
  return false;
}

void KeepInsideArea::Start() {
  last_ = transform().Position();
  hasLast_ = true;
}

void KeepInsideArea::FixedUpdate() {
  Transform& t = transform();
  const Vec3 p = t.Position();
  float x = Mathf::Clamp(p.x, min.x, max.x);
  float z = Mathf::Clamp(p.z, min.y, max.y);
  // Only entering is refused: something placed inside a closed zone may still walk out.
  if (hasLast_ && !blockers.empty() && IsBlocked(x, z) && !IsBlocked(last_.x, last_.z)) {
    // With a blocker from x 10, z 0 to x 20, z 20 and radius 0.5, a step from (9, 5) to (9.8, 6)
    // is blocked. (9.8, 5) is blocked too but (9, 6) is free, so only x is held back.
    if (!IsBlocked(x, last_.z)) {
      z = last_.z;
    } else if (!IsBlocked(last_.x, z)) {
      x = last_.x;
    } else {
      x = last_.x;
      z = last_.z;
    }
  }
  if (x != p.x || z != p.z) t.SetPosition({x, p.y, z});
  last_ = {x, p.y, z};
  hasLast_ = true;
}

}  // namespace tw
