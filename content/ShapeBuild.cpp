/*
 * Adds a shape component to an object and returns it, so callers can set further fields such as
 * spriteName.
 */
#include "content/ShapeBuild.h"

#include "platform/core/GameObject.h"

namespace tw::content {

ShapeRenderer& AddShape(GameObject& object, ShapeKind kind, Vec2 size, Color color, int order) {
  auto& s = object.AddComponent<ShapeRenderer>();
  s.kind = kind;
  s.size = size;
  s.color = color;
  s.drawOrder = order;
  return s;
}

}  // namespace tw::content
