#pragma once
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"
#include "platform/presentation/ShapeRenderer.h"

namespace tw {
class GameObject;
}

namespace tw::content {

// A shape drawn for `object` from above, `size` in world units, lower orders first.
ShapeRenderer& AddShape(GameObject& object, ShapeKind kind, Vec2 size, Color color, int order);

}  // namespace tw::content
