#pragma once
#include <vector>

namespace tw {

class Scene;
class RectTransform;
class Image;
class Label;
class Button;
class Canvas;
class ParticleEffect;

struct UiDrawItem {
  RectTransform* rect = nullptr;
  Image* image = nullptr;  // either may be null
  Label* label = nullptr;
  Button* button = nullptr;
  ParticleEffect* particles = nullptr;  // an interface-space effect, drawn after the image and label
  Canvas* canvas = nullptr;             // the root's canvas, if any
  bool worldSpace = false;
};

// Every active interface element in drawing order: world-space trees first, then overlay
// trees by canvas sorting order (ties: creation order), each depth first in sibling order.
// `out` is cleared; no allocation once its capacity suffices.
void CollectUiDrawList(const Scene& scene, std::vector<UiDrawItem>& out);

}  // namespace tw
