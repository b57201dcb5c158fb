#pragma once
#include <vector>

#include "content/BeachLayout.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {
class GroundTexture;
}

namespace tw::content {

// A rectangle of the ground (world x, z).
struct GroundRect {
  Vec2 min, max;
  bool Contains(float x, float z) const { return x >= min.x && x <= max.x && z >= min.y && z <= max.y; }
};

// Paints the ground seen from above: sand with a fine grain, the wet band and the foam at the
// shore, the shallows, the sea and the deep by depth, past the heightfield's end by the terrain's
// paint margin so the sea never stops in view. Over closed zones the ground is greyed and hatched;
// the open picture is kept, so a zone change repaints without measuring heights again.
class GroundPainter {
 public:
  explicit GroundPainter(const TerrainLayout& terrain);
  // The picture with `closed` locked (their union: overlaps are not painted twice).
  void Paint(GroundTexture& texture, const std::vector<GroundRect>& closed) const;

  // The colour of open ground at a height, `grain` a small brightness change for the sand.
  static Color OpenColor(float height, float grain);
  // The same colour greyed, darkened and hatched as a closed zone shows it at (x, z).
  static Color LockedColor(Color open, float x, float z);

 private:
  int width_ = 0, height_ = 0;
  Vec2 min_, max_;
  std::vector<Color> open_;
};

}  // namespace tw::content
