/*
 * Turns terrain heights into a picture of the ground and lays the closed zones' look over it. The
 * constructor measures a height for each pixel once and keeps the colours in open_; Paint works on
 * a copy, so a zone that opens gets its plain ground back. Both place a pixel's centre with the
 * same formula, which has to stay the same in the two, or the locked look would shift against the
 * ground.
 */
#include "content/BeachGround.h"

#include <algorithm>
#include <cmath>

#include "content/Palette.h"
#include "platform/presentation/GroundTexture.h"

namespace tw::content {

namespace pal = palette;

namespace {
// Two pixels a unit keeps the water line crisp at the camera's zoom.
constexpr float kPixelsPerUnit = 2.0f;
}  // namespace

Color GroundPainter::OpenColor(float height, float grain) {
  Color c;
  // Neighbouring bands share the colour at their common bound, so no step shows. Height 0.9 gives
  // (0.9 - 0.8) / 0.25 = 0.4 of the way from wet to dry sand. Each divisor is its band's width and
  // has to change with the bounds.
  if (height >= 1.05f) {
    c = pal::kSand;
  } else if (height >= 0.8f) {
    c = Color::Lerp(pal::kWetSand, pal::kSand, (height - 0.8f) / 0.25f);
  } else if (height >= 0.55f) {
    c = Color::Lerp(pal::kShallows, pal::kWetSand, (height - 0.55f) / 0.25f);
  } else if (height >= -3.0f) {
    c = Color::Lerp(pal::kShallows, pal::kSea, (0.55f - height) / 3.55f);
  } else {
    c = Color::Lerp(pal::kSea, pal::kDeep, (-height - 3.0f) / 4.0f);
  }
  // Grain on the sand only: water reads better smooth.
  if (height >= 0.84f) c = c * (1.0f + grain);
  // A soft band of foam where the waves break, blended so the picture's pixels do not show.
  const float foamWeight = Mathf::Clamp01(1.0f - std::fabs(height - 0.78f) / 0.08f);
  // Full weight at height 0.78, none at 0.70 or 0.86; at 0.82 the weight is 0.5, so 45% foam.
  c = Color::Lerp(c, pal::kFoam, foamWeight * 0.9f);
  c.a = 1;
  return c;
}

Color GroundPainter::LockedColor(Color open, float x, float z) {
  // The weights add up to 1, so a colour that is already grey keeps its brightness.
  const float grey = open.r * 0.3f + open.g * 0.59f + open.b * 0.11f;
  Color c = Color::Lerp(open, Color(grey, grey, grey, 1), pal::kClosedDesaturate) * pal::kClosedDarken;
  // Diagonal hatch: a stripe of a third of each period.
  const float period = shapes::kClosedHatchSpacing;
  // Taken from world coordinates, so stripes run on unbroken from one closed rectangle to the
  // next. Subtracting the floor also works below zero: -0.25 becomes 0.75, which is outside the
  // stripe.
  const float u = (x + z) / period;
  if (u - std::floor(u) < 0.33f) c = Color::Lerp(c, pal::kClosedHatch, pal::kClosedHatch.a);
  c.a = 1;
  return c;
}

GroundPainter::GroundPainter(const TerrainLayout& terrain) {
  const float margin = std::max(0.0f, terrain.paintMargin);
  min_ = {terrain.originX - margin, terrain.originZ - margin};
  max_ = {terrain.originX + terrain.sizeX + margin, terrain.originZ + terrain.sizeZ + margin};
  // Fractions are cut off: 100.3 units give 200 pixels, and the loops spread those over the full
  // width.
  width_ = std::max(2, static_cast<int>((max_.x - min_.x) * kPixelsPerUnit));
  height_ = std::max(2, static_cast<int>((max_.y - min_.y) * kPixelsPerUnit));
  open_.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float wx = min_.x + (x + 0.5f) * (max_.x - min_.x) / width_;
      const float wz = min_.y + (y + 0.5f) * (max_.y - min_.y) / height_;
      // Unsigned arithmetic wraps by definition, and the same pixel gets the same grain on every
      // run.
      const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
      // Runs from -0.008 to just under 0.008; a remainder of 250 gives -0.004.
      const float grain = ((hash % 1000) / 1000.0f - 0.5f) * 0.016f;
      open_[static_cast<size_t>(y) * width_ + x] = OpenColor(terrain.HeightAt(wx, wz), grain);
    }
  }
}

void GroundPainter::Paint(GroundTexture& texture, const std::vector<GroundRect>& closed) const {
  std::vector<Color> pixels = open_;
  if (!closed.empty()) {
    for (int y = 0; y < height_; ++y) {
      const float wz = min_.y + (y + 0.5f) * (max_.y - min_.y) / height_;
      for (int x = 0; x < width_; ++x) {
        const float wx = min_.x + (x + 0.5f) * (max_.x - min_.x) / width_;
        const bool locked =
            std::any_of(closed.begin(), closed.end(), [&](const GroundRect& r) { return r.Contains(wx, wz); });
        if (!locked) continue;
        Color& c = pixels[static_cast<size_t>(y) * width_ + x];
        c = LockedColor(c, wx, wz);
      }
    }
  }
  texture.minCorner = min_;
  texture.maxCorner = max_;
  texture.SetPixels(width_, height_, std::move(pixels));
}

}  // namespace tw::content
