#pragma once
#include "platform/navigation/NavMeshBuildInput.h"

namespace tw::testing {

// A flat square of ground from (0, 0) to (size, size) at `height`, as a height grid.
inline NavMeshBuildInput FlatGround(int size, float height = 0.0f) {
  NavMeshBuildInput input;
  input.heightGrid.origin = {0, 0, 0};
  input.heightGrid.countX = size + 1;
  input.heightGrid.countZ = size + 1;
  input.heightGrid.spacing = 1.0f;
  input.heightGrid.heights.assign(static_cast<size_t>((size + 1) * (size + 1)), height);
  return input;
}

}  // namespace tw::testing
