#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {

// A picture laid flat on the ground, under everything else: the terrain's sand and water seen
// from above. Pixels run row by row from the minimum corner (x right, z up the screen).
// Changing the pixels bumps the version so the window host uploads them again. A picture that
// takes long to make can be given as a painter instead: it runs when the pixels are first looked
// at, so a host that never draws (headless) never pays for it.
class GroundTexture : public Component {
 public:
  Vec2 minCorner{};  // world x, z of the first pixel's outer corner
  Vec2 maxCorner{};  // world x, z of the last pixel's outer corner
  int drawOrder = -1000;

  void SetPixels(int width, int height, std::vector<Color> pixels);
  void SetPixel(int x, int y, Color color);
  // The picture is out of date: `painter` makes it (with SetPixels) when it is next looked at.
  void SetPainter(std::function<void(GroundTexture&)> painter);
  int Width() const { return Painted().width_; }
  int Height() const { return Painted().height_; }
  const std::vector<Color>& Pixels() const { return Painted().pixels_; }
  uint32_t Version() const { return version_; }

 private:
  const GroundTexture& Painted() const;
  std::function<void(GroundTexture&)> painter_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
  uint32_t version_ = 0;
};

}  // namespace tw
