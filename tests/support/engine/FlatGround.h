#pragma once
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/physics/GroundHeightfield.h"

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

// A level ground heightfield at height 0 on an object named `name`, covering x and z from
// -halfSize to halfSize with a post every `cellSize`.
inline GroundHeightfield& AddFlatHeightfield(Scene& scene, std::string name, float halfSize, float cellSize) {
  auto& field = scene.CreateObject(std::move(name)).AddComponent<GroundHeightfield>();
  field.origin = {-halfSize, 0, -halfSize};
  field.cellSize = cellSize;
  const int posts = static_cast<int>(std::lround(2.0f * halfSize / cellSize)) + 1;
  field.SetFlat(posts, posts, 0.0f);
  return field;
}

}  // namespace tw::testing
