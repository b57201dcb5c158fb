#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace tw {

// The beach terrain: a regular grid of heights acting as a ground collider. Sample (i, j) lies at
// world (P.x + origin.x + i * cellSize, P.y + origin.y + height(i, j), P.z + origin.z + j * cellSize)
// for the object's position P (rotation and scale are ignored). Between samples the height is
// bilinear. Rays, line casts and sphere casts hit it from above (a ray starting below the surface
// passes up through it), bodies rest on it, and triggers touching it get contacts with it (unless
// `contactsWithTriggers` is off). Its object is put on the layer the application named "Ground",
// when there is one, if it is on "Default".
class GroundHeightfield : public Collider {
 public:
  static constexpr const char* kGroundLayerName = "Ground";
  GroundHeightfield();

  Vec3 origin{};
  float cellSize = 1.0f;
  bool contactsWithTriggers = true;

  // Heights row by row: index j * width + i for i along x, j along z. Needs at least 2 x 2 samples
  // and exactly width * depth heights; anything else is logged and replaced by a flat 2 x 2 grid.
  void SetHeights(int width, int depth, std::vector<float> heights);
  void SetFlat(int width, int depth, float height);
  void SetHeight(int i, int j, float height);
  int Width() const { return width_; }
  int Depth() const { return depth_; }
  const std::vector<float>& Heights() const { return heights_; }
  float MinHeight() const { return minHeight_; }
  float MaxHeight() const { return maxHeight_; }

  // World height of the surface; outside the grid, the nearest edge's height.
  float HeightAt(float x, float z) const;
  // The surface normal at (x, z).
  Vec3 NormalAt(float x, float z) const;
  bool Contains(float x, float z) const;
  // World x/z of sample (0, 0) and the far corner.
  Vec3 MinCorner() const;
  Vec3 MaxCorner() const;

  // A snapshot of the grid's placement for many samples in a row (the physics step); valid
  // until the object moves or the heights change.
  struct Sampler {
    float baseX = 0, baseY = 0, baseZ = 0, cell = 1;
    int width = 2, depth = 2;
    const float* heights = nullptr;
    bool Contains(float x, float z) const {
      return x >= baseX && z >= baseZ && x <= baseX + cell * (width - 1) && z <= baseZ + cell * (depth - 1);
    }
    float Height(float x, float z) const;
  };
  Sampler MakeSampler() const;

  void Awake() override;

 private:
  float Cell() const { return cellSize > 0 ? cellSize : 1.0f; }
  void UpdateRange();

  int width_ = 2;
  int depth_ = 2;
  std::vector<float> heights_;
  float minHeight_ = 0;
  float maxHeight_ = 0;
};

}  // namespace tw
