#pragma once
#include "platform/math/Vec.h"
#include "platform/ui/UiDrawList.h"

namespace tw {

class Button;
class Scene;

// Pointer hits on the interface. The topmost element under the point that takes hits (an Image
// with raycastTarget, a Label with raycastTarget, or a Button's own rectangle) wins; the button
// is the one on it or on its nearest ancestor. A non-interactable button still blocks the hit.
class UiHitTest {
 public:
  // The interactable button under the point, or null.
  static Button* ButtonAt(const Scene& scene, Vec2 screen);
  // Whether any element that takes hits is under the point (the stick ignores such touches).
  static bool IsOverUi(const Scene& scene, Vec2 screen);

 private:
  static bool TopmostAt(const Scene& scene, Vec2 screen, UiDrawItem& found);
};

}  // namespace tw
