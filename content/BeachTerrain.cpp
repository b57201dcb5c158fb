/*
 * Samples the layout's height function once into a grid of points and gives that same grid to the
 * ground collider and to the navigation mesh build, so both share one origin, spacing and shape.
 * The ground object also gets a painted texture from the same layout. If the mesh build fails, the
 * error is logged and the ground is still returned with its collider.
 */
#include "content/BeachTerrain.h"

#include "content/BeachGround.h"

#include <cmath>

#include "core/GameLayers.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/LayerMask.h"
#include "platform/presentation/GroundTexture.h"

namespace tw::content {

GameObject& BuildBeachTerrain(Scene& scene, const TerrainLayout& terrain) {
  const float cell = terrain.cellSize > 0 ? terrain.cellSize : 2.5f;
  // These count sample points, not cells, hence the + 1: a side of 240 with cells of 2.5 gives 96
  // cells and 97 points. A side that is no multiple of the cell is rounded, so 241 also gives 97
  // points. At least two points remain, enough for one cell.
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

  GroundPainter(terrain).Paint(ground.AddComponent<GroundTexture>(), {});

  NavMeshBuildInput input;
  input.heightGrid.origin = {terrain.originX, 0, terrain.originZ};
  input.heightGrid.countX = width;
  input.heightGrid.countZ = depth;
  input.heightGrid.spacing = cell;
  // The move empties the local vector, so it has to come after SetHeights has read it.
  input.heightGrid.heights = std::move(heights);
  NavMeshWorld& nav = scene.System<NavMeshWorld>();
  if (!nav.Build(input)) LogError("The beach has no navigation mesh");
  // Holiday-makers stand on the real sand and sea floor, not on the mesh's approximation of it,
  // so whether they are in the water is read from the same heights the lifeguard uses.
  Ref<GroundHeightfield> surface(&field);
  nav.SetSurfaceHeight([surface](float x, float z) { return surface ? surface->HeightAt(x, z) : 0.0f; });
  return ground;
}

}  // namespace tw::content
