#pragma once
#include <vector>

#include "platform/math/Vec.h"

namespace tw {

// How the walkable surface is voxelised and which agents it is made for. The defaults build the
// 250 x 250 beach island in about a tenth of a second: 0.4-unit cells, 64-cell tiles
// (25.6 units, 10 x 10 tiles), so a carving obstacle only rebuilds a tile or four.
struct NavMeshBuildSettings {
  float cellSize = 0.4f;    // horizontal voxel size
  float cellHeight = 0.2f;  // vertical voxel size
  int tileSize = 64;        // cells per tile side; at most 255 - 2 * border (border = radius cells + 3)

  float agentRadius = 0.5f;     // the mesh is shrunk from walls and carved obstacles by this much
  float agentHeight = 2.0f;     // minimum headroom
  float agentMaxClimb = 0.4f;   // step height an agent walks up
  float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees

  float maxEdgeLength = 12.0f;  // world units; longer border edges are split
  float maxSimplificationError = 1.3f;
  int minRegionArea = 8;  // cells per side below which an island region is dropped
  int mergeRegionArea = 20;

  int maxAgents = 32;           // the crowd's first capacity; it doubles when full
  float maxAgentRadius = 1.0f;  // the largest agent radius the crowd expects
  int maxObstacles = 512;       // carving obstacles at once

  // Enabling or warping an agent snaps its position to the mesh within this distance.
  float agentPlacementDistance = 4.0f;
  // SetDestination snaps the target to the mesh within this distance or refuses it.
  float destinationSnapDistance = 2.0f;
};

// A regular grid of heights sampled every `spacing` units from `origin` (the first sample's x/z;
// origin.y is added to every height). heights[z * countX + x].
struct NavMeshHeightGrid {
  Vec3 origin{};
  int countX = 0;
  int countZ = 0;
  float spacing = 1.0f;
  std::vector<float> heights;

  bool Empty() const { return countX < 2 || countZ < 2 || heights.size() < size_t(countX) * size_t(countZ); }
  float HeightAt(int x, int z) const { return origin.y + heights[size_t(z) * size_t(countX) + size_t(x)]; }
};

// The walkable geometry: a triangle soup and/or a height grid. Both sand and sea floor are meant
// to be walkable; steep faces (beyond agentMaxSlope) are not.
// Triangles are wound so that (b - a) x (c - a) points up for a walkable face, i.e. clockwise
// when seen from above with +z up on the screen; AddQuad takes its corners counter-clockwise
// seen from above and winds them for you.
struct NavMeshBuildInput {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle
  NavMeshHeightGrid heightGrid;

  void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
  // Four corners counter-clockwise seen from above (x right, z up), e.g. (0,0) (1,0) (1,1) (0,1).
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
  bool Empty() const { return indices.size() < 3 && heightGrid.Empty(); }
};

}  // namespace tw
