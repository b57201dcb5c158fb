#include "content/BeachTerrain.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/LayerMask.h"

namespace tw::content {

GameObject& BuildBeachTerrain(Scene& scene, const TerrainLayout& terrain) {
  const float cell = terrain.cellSize > 0 ? terrain.cellSize : 2.5f;
  const int width = std::max(2, static_cast<int>(std::lround(terrain.sizeX / cell)) + 1);
  const int depth = std::max(2, static_cast<int>(std::lround(terrain.sizeZ / cell)) + 1);
  std::vector<float> heights(static_cast<size_t>(width) * depth);
  for (int j = 0; j < depth; ++j)
    for (int i = 0; i < width; ++i)
      heights[static_cast<size_t>(j) * width + i] =
          terrain.HeightAt(terrain.originX + i * cell, terrain.originZ + j * cell);

  GameObject& ground = scene.CreateObject("Terrain");
  ground.SetLayer(Layers::Ground);
  auto& field = ground.AddComponent<GroundHeightfield>();
  field.origin = {terrain.originX, 0, terrain.originZ};
  field.cellSize = cell;
  field.SetHeights(width, depth, heights);

  NavMeshBuildInput input;
  input.heightGrid.origin = {terrain.originX, 0, terrain.originZ};
  input.heightGrid.countX = width;
  input.heightGrid.countZ = depth;
  input.heightGrid.spacing = cell;
  input.heightGrid.heights = std::move(heights);
  if (!scene.System<NavMeshWorld>().Build(input)) LogError("The beach has no navigation mesh");
  return ground;
}

}  // namespace tw::content
