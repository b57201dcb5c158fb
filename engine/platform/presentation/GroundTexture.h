#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {

// A picture laid flat on the ground, under everything else: the terrain's sand and water seen
// from above. Pixels run row by row from the minimum corner (x right, z up the screen).
// Changing the pixels bumps the version so the window host uploads them again.
class GroundTexture : public Component {
 public:
  Vec2 minCorner{};  // world x, z of the first pixel's outer corner
  Vec2 maxCorner{};  // world x, z of the last pixel's outer corner
  int drawOrder = -1000;

  void SetPixels(int width, int height, std::vector<Color> pixels);
  void SetPixel(int x, int y, Color color);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<Color>& Pixels() const { return pixels_; }
  uint32_t Version() const { return version_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
  uint32_t version_ = 0;
};

}  // namespace tw
