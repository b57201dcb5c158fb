#pragma once
#include "platform/core/Component.h"

namespace tw {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a tree of interface elements. Overlay canvases are drawn after the world in
// ascending `sortingOrder` (ties: creation order), each tree in sibling order, depth first.
class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Interface units to pixels for overlay canvases; ignored when a reference size is set.
  float scaleFactor = 1;
  // When both are above 0 the scale follows the screen: a geometric blend of width and height
  // ratios by `matchWidthOrHeight` (0 = width, 1 = height).
  float referenceWidth = 0;
  float referenceHeight = 0;
  float matchWidthOrHeight = 0.5f;
  // World units per interface unit for world-space canvases.
  float worldUnitsPerUnit = 0.01f;

  // The scale in effect now (interface units to pixels, overlay).
  float EffectiveScaleFactor() const;

 private:
  // The blend for the screen and reference it was last worked out for: every rectangle's way to
  // the screen asks for it, the screen seldom changes.
  struct Blend {
    int width = 0, height = 0;
    float referenceWidth = 0, referenceHeight = 0, match = 0;
    bool operator==(const Blend&) const = default;
  };
  mutable Blend blendFor_;
  mutable float blend_ = 1;
};

}  // namespace tw
