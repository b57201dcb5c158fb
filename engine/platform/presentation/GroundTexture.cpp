/*
 * Holds a picture as a row-major pixel array that a painter can fill lazily, on the first Painted
 * or SetPixel call after it is set; a version counter rises with each accepted change.
 */
#include "platform/presentation/GroundTexture.h"

#include "platform/diagnostics/Log.h"

namespace tw {

void GroundTexture::SetPixels(int width, int height, std::vector<Color> pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
    LogError("GroundTexture: " + std::to_string(pixels.size()) + " pixels do not make a " + std::to_string(width) +
             " x " + std::to_string(height) + " picture; keeping the old one");
    return;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  ++version_;
}

void GroundTexture::SetPainter(std::function<void(GroundTexture&)> painter) {
  painter_ = std::move(painter);
  ++version_;
}

const GroundTexture& GroundTexture::Painted() const {
  if (painter_) {
    // Looking is not changing: the picture it paints was due already.
    auto& self = const_cast<GroundTexture&>(*this);
    auto painter = std::move(self.painter_);
    // A moved-from std::function may still hold its target, so it is emptied before the call:
    // SetPixel inside the painter re-enters Painted, which would otherwise recurse.
    self.painter_ = nullptr;
    painter(self);
  }
  return *this;
}

void GroundTexture::SetPixel(int x, int y, Color color) {
  // A pending painter runs first, so it cannot later paint over this pixel, and the bounds test
  // sees the size it set.
  Painted();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // With width 4, pixel (1, 2) is index 2 * 4 + 1 = 9.
  pixels_[static_cast<size_t>(y) * width_ + x] = color;
  ++version_;
}

}  // namespace tw
