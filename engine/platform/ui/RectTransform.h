#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/ui/Rect.h"

namespace tw {

class Canvas;

// The rectangle of an interface element inside its parent's rectangle, in interface units.
// Its place comes from anchors (fractions of the parent rectangle), the pivot (a fraction of its
// own), the size delta and the anchored position, as interface designers know them. The object's
// Transform adds its local rotation (about the view axis) and local scale; its Transform
// position is not used.
//
// A rectangle with no parent rectangle is a root: on screen ("overlay") its parent is the
// whole screen in interface units (pixels divided by the canvas scale factor, origin at the
// bottom-left); in the world (a world-space Canvas on it, or any non-interface parent object)
// it hangs at its object's world position seen through the main camera, always facing it
// (its Transform rotation is ignored), one interface unit being the canvas' worldUnitsPerUnit.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  // Stretches over the whole parent (anchors 0..1, no size delta, centred).
  void StretchToParent();

  RectTransform* ParentRect() const;
  bool IsRoot() const { return ParentRect() == nullptr; }
  bool IsWorldSpaceRoot() const;
  // The Canvas of the root this rectangle hangs from, if any.
  Canvas* RootCanvas() const;

  // Its own rectangle relative to its pivot (what layout code calls "rect").
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  // The parent's rectangle in the parent's own local space (the screen rect for overlay roots).
  Rect ParentLocalRect() const;
  // Where its pivot sits in the parent's local space.
  Vec2 LocalPosition() const;
  // Moves it so that its pivot sits at `p` in the parent's local space (changes anchoredPosition).
  void SetLocalPosition(Vec2 p);
  // The same three inside a parent rectangle already at hand (its ParentLocalRect), which spares
  // the walk up to the screen each of them takes alone.
  Rect RectIn(const Rect& parent) const;
  Vec2 PositionIn(const Rect& parent) const;
  void SetLocalPositionIn(Vec2 p, const Rect& parent) { anchoredPosition += p - PositionIn(parent); }

  // Its local space (relative to the pivot) to screen pixels, affine: p -> x * p.x + y * p.y + o,
  // with its own rectangle. A walk down the interface works each one out from its parent's in one
  // step (MapUnder); from the rectangle alone it takes one walk up its parents (MapToScreen).
  struct ScreenMap {
    Vec2 x{1, 0}, y{0, 1}, o{0, 0};
    Rect own;                 // its LocalRect
    bool invertible = true;   // false on a zero scale, or a world-space root without a camera

    Vec2 Linear(Vec2 p) const { return x * p.x + y * p.y; }
    Vec2 operator()(Vec2 p) const { return Linear(p) + o; }
    bool Inverse(Vec2 screen, Vec2& local) const;
    bool Contains(Vec2 screen) const;
    // Its rectangle's corners on the screen (bottom-left, top-left, top-right, bottom-right) and
    // the screen box around them.
    void Corners(Vec2 out[4]) const;
    Rect Bounds() const;
  };
  ScreenMap MapToScreen() const;
  // `parent` must be its parent rectangle's map.
  ScreenMap MapUnder(const ScreenMap& parent) const { return Place(parent, false); }

  // A point of its local space (relative to the pivot) in screen pixels, and back. Back fails only
  // when the chain cannot be inverted (a zero scale) or a world-space root has no camera.
  Vec2 LocalToScreenPoint(Vec2 local) const { return MapToScreen()(local); }
  bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const { return MapToScreen().Inverse(screen, local); }
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vec2 out[4]) const;
  // The screen-pixel bounds of its corners.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 screen) const { return MapToScreen().Contains(screen); }

  // The whole chain's scale from its local units to screen pixels (x and y).
  Vec2 ScreenScale() const;
  // Rotation about the view axis in degrees, summed over the chain.
  float ScreenRotation() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  // Its placement inside the space `parent` maps (a world-space root ignores its rotation).
  ScreenMap Place(const ScreenMap& parent, bool worldRoot) const;
  float RootScale() const;
};

// Free form of the conversion, as interface code often writes it.
inline bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
  return rect.ScreenPointToLocalPoint(screen, local);
}

}  // namespace tw
