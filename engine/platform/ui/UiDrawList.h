#pragma once
#include <vector>

#include "platform/ui/RectTransform.h"

namespace tw {

class Scene;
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

// The same elements from the top down (the drawing order backwards), each handed to `stop` with
// `context` until it answers true; that element is then `found`. Nothing is gathered and no
// element's place on the screen is worked out, so a hit near the top costs only what lies above
// it, and a miss about what gathering costs: `stop` asks for the place (MapToScreen) of the few
// elements it cares about.
using UiItemStop = bool (*)(const UiDrawItem& item, const void* context);
bool FindUiItemFromTop(const Scene& scene, UiItemStop stop, const void* context, UiDrawItem& found);

}  // namespace tw
