#include "content/BeachTerrain.h"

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

namespace {

// Sand, wet sand at the water line, shallow turquoise, then deeper blues: what the lifeguard
// sees from the tower. A little deterministic grain keeps the sand from looking flat.
Color GroundColor(float height, float grain) {
  const Color sand = Color::FromBytes(240, 219, 160);
  const Color wetSand = Color::FromBytes(214, 190, 132);
  const Color shallow = Color::FromBytes(88, 205, 214);
  const Color water = Color::FromBytes(36, 150, 204);
  const Color deep = Color::FromBytes(18, 84, 150);
  const Color foam = Color::FromBytes(236, 248, 250);
  Color c;
  if (height >= 1.05f) {
    c = sand;
  } else if (height >= 0.8f) {
    c = Color::Lerp(wetSand, sand, (height - 0.8f) / 0.25f);
  } else if (height >= 0.0f) {
    c = Color::Lerp(shallow, wetSand, height / 0.8f);
  } else if (height >= -3.0f) {
    c = Color::Lerp(shallow, water, -height / 3.0f);
  } else {
    c = Color::Lerp(water, deep, (-height - 3.0f) / 5.0f);
  }
  // Grain on the sand only: water reads better smooth.
  if (height >= 0.84f) c = c * (1.0f + grain);
  // A soft band of foam where the waves break, blended so the picture's pixels do not show.
  const float foamWeight = Mathf::Clamp01(1.0f - std::fabs(height - 0.8f) / 0.09f);
  return Color::Lerp(c, foam, foamWeight * 0.9f);
}

void PaintGround(GroundTexture& texture, const TerrainLayout& terrain) {
  // Two pixels a unit keeps the water line crisp at the camera's zoom.
  const int w = std::max(2, static_cast<int>(terrain.sizeX * 2));
  const int h = std::max(2, static_cast<int>(terrain.sizeZ * 2));
  std::vector<Color> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float wx = terrain.originX + (x + 0.5f) * terrain.sizeX / w;
      const float wz = terrain.originZ + (y + 0.5f) * terrain.sizeZ / h;
      const unsigned hash = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
      const float grain = ((hash % 1000) / 1000.0f - 0.5f) * 0.025f;
      Color c = GroundColor(terrain.HeightAt(wx, wz), grain);
      c.a = 1;
      pixels[static_cast<size_t>(y) * w + x] = c;
    }
  }
  texture.minCorner = {terrain.originX, terrain.originZ};
  texture.maxCorner = {terrain.originX + terrain.sizeX, terrain.originZ + terrain.sizeZ};
  texture.SetPixels(w, h, std::move(pixels));
}

}  // namespace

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

  PaintGround(ground.AddComponent<GroundTexture>(), terrain);

  NavMeshBuildInput input;
  input.heightGrid.origin = {terrain.originX, 0, terrain.originZ};
  input.heightGrid.countX = width;
  input.heightGrid.countZ = depth;
  input.heightGrid.spacing = cell;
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
