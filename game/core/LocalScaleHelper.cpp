/*
 * Sets the scale while detached, when local and world scale are the same, then restores the
 * remembered parent.
 */
#include "core/LocalScaleHelper.h"

#include "platform/core/Transform.h"

namespace tw {

void LocalScaleHelper::NormalizeLocalScale() {
  Transform& t = transform();
  Transform* parent = t.Parent();
  t.SetParent(nullptr);
  t.SetLocalScale({1, 1, 1});
  t.SetParent(parent);
}

}  // namespace tw
