/*
 * Resets world position and rotation in each LateUpdate, replacing what the parent's turn gave the
 * mark.
 */
#include "content/UprightMark.h"

#include "platform/core/Transform.h"
#include "platform/math/Quat.h"

namespace tw::content {

void UprightMark::LateUpdate() {
  Transform& t = transform();
  const Transform* parent = t.Parent();
  if (!parent) return;
  // The offset is in world axes, so it does not swing round with the parent.
  t.SetPosition(parent->Position() + worldOffset);
  t.SetRotation(Quat::Identity());
}

}  // namespace tw::content
