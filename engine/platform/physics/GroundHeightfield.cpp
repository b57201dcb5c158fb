/*
 * Stores a grid of heights and answers height, normal and extent queries on it. SetHeights,
 * SetFlat and SetHeight end in UpdateRange when they change samples, because the corners rely on
 * the stored minimum and maximum. Point queries go through a Sampler, which combines the object's
 * position, `origin` and a pointer to the samples.
 */
#include "platform/physics/GroundHeightfield.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/LayerMask.h"

namespace tw {

// Four zeros match the default 2 x 2 size, so queries work before any heights are set.
GroundHeightfield::GroundHeightfield() : Collider(ColliderShape::Heightfield), heights_(4, 0.0f) {}

void GroundHeightfield::Awake() {
  // Written as a negation so that NaN is caught as well.
  if (!(cellSize > 0)) {
    LogError("GroundHeightfield '{}': cell size {} is not above 0, using 1", gameObject().Name(), cellSize);
    cellSize = 1.0f;
  }
  if (gameObject().Layer() == Layers::Default) {
    const int ground = LayerMask::NameToLayer(kGroundLayerName);
    if (ground >= 0) gameObject().SetLayer(ground);
  }
  isTrigger = false;
}

void GroundHeightfield::SetHeights(int width, int depth, std::vector<float> heights) {
  // The size tests come first, so a negative width or depth never reaches the casts.
  if (width < 2 || depth < 2 || heights.size() != static_cast<size_t>(width) * static_cast<size_t>(depth)) {
    LogError(
        "GroundHeightfield: expected at least 2 x 2 samples and width x depth heights, got {} x {} with {} "
        "heights; using a flat ground at 0",
        width, depth, heights.size());
    width_ = depth_ = 2;
    heights_.assign(4, 0.0f);
  } else {
    width_ = width;
    depth_ = depth;
    heights_ = std::move(heights);
  }
  UpdateRange();
}

void GroundHeightfield::SetFlat(int width, int depth, float height) {
  // Raising both sizes to 2 keeps SetHeights from rejecting the grid: 0 x 5 becomes 2 x 5.
  width = std::max(width, 2);
  depth = std::max(depth, 2);
  SetHeights(width, depth, std::vector<float>(static_cast<size_t>(width) * depth, height));
}

void GroundHeightfield::SetHeight(int i, int j, float height) {
  if (i < 0 || j < 0 || i >= width_ || j >= depth_) {
    LogError("GroundHeightfield: sample ({}, {}) is outside the {} x {} grid", i, j, width_, depth_);
    return;
  }
  heights_[static_cast<size_t>(j) * width_ + i] = height;
  // Scans the whole grid again, so for many samples one SetHeights call is cheaper.
  UpdateRange();
}

void GroundHeightfield::UpdateRange() {
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
}

Vec3 GroundHeightfield::MinCorner() const {
  Vec3 base = transform().Position() + origin;
  return {base.x, base.y + minHeight_, base.z};
}

Vec3 GroundHeightfield::MaxCorner() const {
  Vec3 base = transform().Position() + origin;
  // There is one cell fewer than samples: 5 samples with cell size 2 span 8 units.
  return {base.x + Cell() * (width_ - 1), base.y + maxHeight_, base.z + Cell() * (depth_ - 1)};
}

bool GroundHeightfield::Contains(float x, float z) const { return MakeSampler().Contains(x, z); }

GroundHeightfield::Sampler GroundHeightfield::MakeSampler() const {
  Vec3 base = transform().Position() + origin;
  return {base.x, base.y, base.z, Cell(), width_, depth_, heights_.data()};
}

float GroundHeightfield::Sampler::Height(float x, float z) const {
  float u = Mathf::Clamp((x - baseX) / cell, 0.0f, static_cast<float>(width - 1));
  float v = Mathf::Clamp((z - baseZ) / cell, 0.0f, static_cast<float>(depth - 1));
  // Stops one short so that i + 1 exists. With width 5 the far edge has u = 4, giving i = 3 and fx
  // = 1, which is exactly the last sample.
  int i = std::min(static_cast<int>(u), width - 2);
  int j = std::min(static_cast<int>(v), depth - 2);
  float fx = u - i, fz = v - j;
  const float* row0 = heights + static_cast<size_t>(j) * width;
  const float* row1 = row0 + width;
  float h0 = row0[i] + (row0[i + 1] - row0[i]) * fx;
  float h1 = row1[i] + (row1[i + 1] - row1[i]) * fx;
  return baseY + h0 + (h1 - h0) * fz;
}

float GroundHeightfield::HeightAt(float x, float z) const { return MakeSampler().Height(x, z); }

Vec3 GroundHeightfield::NormalAt(float x, float z) const {
  Sampler s = MakeSampler();
  float e = Cell() * 0.25f;
  // Central difference over half a cell. A ground rising 1 per unit along x gives dx = 1 and a
  // normal of about (-0.71, 0.71, 0).
  float dx = (s.Height(x + e, z) - s.Height(x - e, z)) / (2 * e);
  float dz = (s.Height(x, z + e) - s.Height(x, z - e)) / (2 * e);
  return Vec3{-dx, 1.0f, -dz}.Normalized();
}

}  // namespace tw
