#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {

enum class ShapeKind { Circle, Rect, Ring, Sprite };

// What the window host draws for this object, seen from above: a circle, a rectangle, a ring or
// a named sprite (drawn as a labelled rectangle until there are pictures), centred on the object
// plus `offset`, `size` in world units (x across, y along world z), turned with the object's yaw.
// Lower draw orders are drawn first.
class ShapeRenderer : public Component {
 public:
  ShapeKind kind = ShapeKind::Circle;
  std::string spriteName;
  Color color{1, 1, 1, 1};
  Vec2 size{1, 1};
  Vec3 offset{};
  // Ring line thickness in world units.
  float ringThickness = 0.15f;
  int drawOrder = 0;
  bool visible = true;
  // Scale the size by the object's world scale (x and z).
  bool scaleWithTransform = true;

  // The colour to draw: `color` tinted by a MaterialColor on the same object, if any.
  Color EffectiveColor() const;
  // Centre of the shape in world space.
  Vec3 WorldCenter() const;
  // Size in world units after the object's scale.
  Vec2 WorldSize() const;
  // Rotation about the vertical axis in degrees (0 = facing +z).
  float Yaw() const;
};

}  // namespace tw
