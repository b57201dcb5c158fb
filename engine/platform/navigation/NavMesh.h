#pragma once
#include <limits>

#include "platform/math/Vec.h"

namespace tw {

struct NavMeshHit {
  // The nearest mesh point; infinity in every coordinate when nothing was found.
  Vec3 position{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                std::numeric_limits<float>::infinity()};
  float distance = std::numeric_limits<float>::infinity();
  bool hit = false;
};

// Queries on the current scene's navigation mesh (its NavMeshWorld).
class NavMesh {
 public:
  // The nearest point of the mesh within `maxDistance` (straight-line, in 3D) of `source`.
  // False, with `hit` reset, when there is no mesh or no point that close.
  static bool SamplePosition(Vec3 source, float maxDistance, NavMeshHit& hit);
};

}  // namespace tw
