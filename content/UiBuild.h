#pragma once
#include <string>

#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {
class GameObject;
class Label;
class RectTransform;
class Scene;
}  // namespace tw

namespace tw::content {

// Small builders for the interface the scenes lay out in code.

// A full-screen canvas laid out for a 540 x 960 portrait screen.
GameObject& MakeCanvas(Scene& scene, std::string name);
// A rectangle anchored at one point of its parent.
RectTransform& AddRect(GameObject& object, Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot = {0.5f, 0.5f});
// A child object holding one line of text.
Label& AddText(GameObject& parent, std::string name, std::string text, float fontSize, Color color, Vec2 anchor,
               Vec2 size);

}  // namespace tw::content
