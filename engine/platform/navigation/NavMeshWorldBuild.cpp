#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/navigation/detail/NavMeshWorldImpl.h"

// NavMeshWorld's mesh build. The geometry is cut into tiles; each tile goes through Recast's
// stages (rasterise, filter, compact and erode, partition into layers) and its layers go into
// the Detour tile cache, which builds the navigation mesh tiles from them (and rebuilds them
// when obstacles carve).

namespace tw {

using namespace navigation_detail;

namespace {

constexpr int kExpectedLayersPerTile = 4;

NavMeshBuildSettings Sanitized(NavMeshBuildSettings s) {
  auto positive = [](float v, float fallback) { return v > 0 && std::isfinite(v) ? v : fallback; };
  NavMeshBuildSettings d;
  s.cellSize = positive(s.cellSize, d.cellSize);
  s.cellHeight = positive(s.cellHeight, d.cellHeight);
  s.agentRadius = s.agentRadius >= 0 && std::isfinite(s.agentRadius) ? s.agentRadius : d.agentRadius;
  s.agentHeight = positive(s.agentHeight, d.agentHeight);
  s.agentMaxClimb = s.agentMaxClimb >= 0 && std::isfinite(s.agentMaxClimb) ? s.agentMaxClimb : d.agentMaxClimb;
  s.agentMaxSlope = Mathf::Clamp(std::isfinite(s.agentMaxSlope) ? s.agentMaxSlope : d.agentMaxSlope, 0.0f, 90.0f);
  s.maxEdgeLength = positive(s.maxEdgeLength, d.maxEdgeLength);
  s.maxSimplificationError = positive(s.maxSimplificationError, d.maxSimplificationError);
  s.maxAgents = s.maxAgents > 0 ? s.maxAgents : d.maxAgents;
  s.maxAgentRadius = positive(s.maxAgentRadius, d.maxAgentRadius);
  s.maxObstacles = s.maxObstacles > 0 ? s.maxObstacles : d.maxObstacles;
  s.agentPlacementDistance = positive(s.agentPlacementDistance, d.agentPlacementDistance);
  s.destinationSnapDistance = positive(s.destinationSnapDistance, d.destinationSnapDistance);
  const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
  s.tileSize = std::clamp(s.tileSize, 16, 255 - 2 * border);
  return s;
}

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
int Log2(int v) {
  int r = 0;
  while ((1 << r) < v) ++r;
  return r;
}

// Some geometry, and every triangle index inside the vertices; otherwise an error line.
bool CheckInput(const NavMeshBuildInput& input) {
  const bool hasSoup = input.indices.size() >= 3;
  const bool hasGrid = !input.heightGrid.Empty();
  if (!hasSoup && !hasGrid) {
    LogError("Navigation build: no geometry to build the mesh from");
    return false;
  }
  for (int idx : input.indices) {
    if (idx < 0 || static_cast<size_t>(idx) >= input.vertices.size()) {
      LogError("Navigation build: triangle index {} is outside the {} vertices", idx, input.vertices.size());
      return false;
    }
  }
  return true;
}

// The box around all the geometry, with room below it and headroom above.
struct GeometryBounds {
  float min[3] = {kInfinity, kInfinity, kInfinity};
  float max[3] = {-kInfinity, -kInfinity, -kInfinity};
};

bool MeasureBounds(const NavMeshBuildInput& input, const NavMeshBuildSettings& s, GeometryBounds& b) {
  auto grow = [&](Vec3 p) {
    b.min[0] = std::min(b.min[0], p.x);
    b.min[1] = std::min(b.min[1], p.y);
    b.min[2] = std::min(b.min[2], p.z);
    b.max[0] = std::max(b.max[0], p.x);
    b.max[1] = std::max(b.max[1], p.y);
    b.max[2] = std::max(b.max[2], p.z);
  };
  if (input.indices.size() >= 3)
    for (int idx : input.indices) grow(input.vertices[static_cast<size_t>(idx)]);
  const NavMeshHeightGrid& grid = input.heightGrid;
  if (!grid.Empty()) {
    for (int z = 0; z < grid.countZ; ++z)
      for (int x = 0; x < grid.countX; ++x)
        grow({grid.origin.x + x * grid.spacing, grid.HeightAt(x, z), grid.origin.z + z * grid.spacing});
  }
  if (!std::isfinite(b.min[0] + b.min[1] + b.min[2] + b.max[0] + b.max[1] + b.max[2])) {
    LogError("Navigation build: the geometry has non-finite coordinates");
    return false;
  }
  b.min[1] -= 1.0f;
  b.max[1] += s.agentHeight + 1.0f;
  return true;
}

// How the bounds are cut into tiles, and the agent's measures in cells.
struct TileLayout {
  int tilesX = 0;
  int tilesZ = 0;
  float tileWorld = 0;  // a tile's side in world units
  int walkableHeight = 0;
  int walkableClimb = 0;
  int walkableRadius = 0;
  int border = 0;  // cells each tile reaches into its neighbours
  float borderWorld = 0;
};

TileLayout LayOutTiles(const GeometryBounds& b, const NavMeshBuildSettings& s) {
  TileLayout t;
  t.tileWorld = s.tileSize * s.cellSize;
  t.tilesX = std::max(1, static_cast<int>(std::ceil((b.max[0] - b.min[0]) / t.tileWorld)));
  t.tilesZ = std::max(1, static_cast<int>(std::ceil((b.max[2] - b.min[2]) / t.tileWorld)));
  t.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  t.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  t.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  t.border = t.walkableRadius + 3;
  t.borderWorld = t.border * s.cellSize;
  return t;
}

// Triangles of the soup by the tiles their footprint (widened by the border) overlaps.
std::vector<std::vector<int>> SortTrianglesIntoTiles(const NavMeshBuildInput& input, const GeometryBounds& b,
                                                     const TileLayout& layout) {
  std::vector<std::vector<int>> soupByTile(static_cast<size_t>(layout.tilesX * layout.tilesZ));
  auto tileRange = [&](float lo, float hi, float origin, int count, int& first, int& last) {
    first =
        std::clamp(static_cast<int>(std::floor((lo - layout.borderWorld - origin) / layout.tileWorld)), 0, count - 1);
    last =
        std::clamp(static_cast<int>(std::floor((hi + layout.borderWorld - origin) / layout.tileWorld)), 0, count - 1);
  };
  const int triangleCount = static_cast<int>(input.indices.size() / 3);
  for (int t = 0; t < triangleCount; ++t) {
    float lx = kInfinity, hx = -kInfinity, lz = kInfinity, hz = -kInfinity;
    for (int k = 0; k < 3; ++k) {
      const Vec3& v = input.vertices[static_cast<size_t>(input.indices[static_cast<size_t>(t * 3 + k)])];
      lx = std::min(lx, v.x);
      hx = std::max(hx, v.x);
      lz = std::min(lz, v.z);
      hz = std::max(hz, v.z);
    }
    int x0, x1, z0, z1;
    tileRange(lx, hx, b.min[0], layout.tilesX, x0, x1);
    tileRange(lz, hz, b.min[2], layout.tilesZ, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) soupByTile[static_cast<size_t>(z * layout.tilesX + x)].push_back(t);
  }
  return soupByTile;
}

// Recast's configuration for tile (tx, ty), its box widened by the border.
rcConfig TileConfig(const NavMeshBuildSettings& s, const GeometryBounds& b, const TileLayout& layout, int tx, int ty) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = layout.walkableHeight;
  cfg.walkableClimb = layout.walkableClimb;
  cfg.walkableRadius = layout.walkableRadius;
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = s.minRegionArea * s.minRegionArea;
  cfg.mergeRegionArea = s.mergeRegionArea * s.mergeRegionArea;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = layout.border;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.bmin[0] = b.min[0] + tx * layout.tileWorld - layout.borderWorld;
  cfg.bmin[1] = b.min[1];
  cfg.bmin[2] = b.min[2] + ty * layout.tileWorld - layout.borderWorld;
  cfg.bmax[0] = b.min[0] + (tx + 1) * layout.tileWorld + layout.borderWorld;
  cfg.bmax[1] = b.max[1];
  cfg.bmax[2] = b.min[2] + (ty + 1) * layout.tileWorld + layout.borderWorld;
  return cfg;
}

// One tile's triangles, reused from tile to tile.
struct TileGeometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  int TriangleCount() const { return static_cast<int>(tris.size() / 3); }
};

// The soup triangles sorted into this tile and the height grid's cells under its box.
void GatherTileTriangles(const NavMeshBuildInput& input, const std::vector<int>& soup, const rcConfig& cfg,
                         TileGeometry& geometry) {
  std::vector<float>& verts = geometry.verts;
  std::vector<int>& tris = geometry.tris;
  verts.clear();
  tris.clear();
  auto pushVertex = [&](Vec3 v) {
    verts.push_back(v.x);
    verts.push_back(v.y);
    verts.push_back(v.z);
    return static_cast<int>(verts.size() / 3 - 1);
  };
  for (int t : soup) {
    for (int k = 0; k < 3; ++k)
      tris.push_back(pushVertex(input.vertices[static_cast<size_t>(input.indices[static_cast<size_t>(t * 3 + k)])]));
  }
  const NavMeshHeightGrid& grid = input.heightGrid;
  if (grid.Empty()) return;
  auto cellRange = [&](float lo, float hi, float origin, int count, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::floor((lo - origin) / grid.spacing)));
    last = std::min(count - 2, static_cast<int>(std::floor((hi - origin) / grid.spacing)));
  };
  int gx0, gx1, gz0, gz1;
  cellRange(cfg.bmin[0], cfg.bmax[0], grid.origin.x, grid.countX, gx0, gx1);
  cellRange(cfg.bmin[2], cfg.bmax[2], grid.origin.z, grid.countZ, gz0, gz1);
  if (gx0 > gx1 || gz0 > gz1) return;
  const int rowLength = gx1 - gx0 + 2;
  const int base = static_cast<int>(verts.size() / 3);
  for (int z = gz0; z <= gz1 + 1; ++z)
    for (int x = gx0; x <= gx1 + 1; ++x)
      pushVertex({grid.origin.x + x * grid.spacing, grid.HeightAt(x, z), grid.origin.z + z * grid.spacing});
  for (int z = 0; z <= gz1 - gz0; ++z) {
    for (int x = 0; x <= gx1 - gx0; ++x) {
      const int a = base + z * rowLength + x, b = a + 1, c = a + rowLength + 1, d = a + rowLength;
      tris.insert(tris.end(), {a, c, b, a, d, c});
    }
  }
}

// Recast, stage 1: the tile's triangles into a voxel heightfield, the ones not too steep marked
// walkable.
bool Rasterize(rcContext& context, const rcConfig& cfg, TileGeometry& geometry, rcHeightfield& solid) {
  if (!rcCreateHeightfield(&context, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  const int nv = static_cast<int>(geometry.verts.size() / 3);
  const int nt = geometry.TriangleCount();
  geometry.areas.assign(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, geometry.verts.data(), nv, geometry.tris.data(), nt,
                          geometry.areas.data());
  return rcRasterizeTriangles(&context, geometry.verts.data(), nv, geometry.tris.data(), geometry.areas.data(), nt,
                              solid, cfg.walkableClimb);
}

// Recast, stage 2: no walking on low obstacles' tops, off ledges or under low ceilings.
void FilterWalkableSpans(rcContext& context, const rcConfig& cfg, rcHeightfield& solid) {
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, solid);
}

// Recast, stage 3: the open space above the walkable spans, shrunk from walls by the agent radius.
bool BuildCompactHeightfield(rcContext& context, const rcConfig& cfg, rcHeightfield& solid, rcCompactHeightfield& chf) {
  return rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, solid, chf) &&
         rcErodeWalkableArea(&context, cfg.walkableRadius, chf);
}

// Recast, stage 4: the walkable space partitioned into layers that do not overlap in height.
bool BuildLayers(rcContext& context, const rcConfig& cfg, rcCompactHeightfield& chf, rcHeightfieldLayerSet& lset) {
  return rcBuildHeightfieldLayers(&context, chf, cfg.borderSize, cfg.walkableHeight, lset);
}

// Each layer into the tile cache. False when a layer could not be packed; one that does not fit
// the cache is left out with a warning. Counts the layers added.
bool AddLayersToTileCache(DetourState& m, const rcConfig& cfg, const rcHeightfieldLayerSet& lset, int tx, int ty,
                          int& layerCount) {
  for (int i = 0; i < lset.nlayers; ++i) {
    const rcHeightfieldLayer& layer = lset.layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    // Recast puts a walkable surface on top of its voxel, a cell above the ground it came
    // from; lowering the layer by that cell keeps agents' feet on the ground.
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.bmin[1] -= cfg.ch;
    header.bmax[1] -= cfg.ch;
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (dtStatusFailed(
            dtBuildTileCacheLayer(&m.compressor, &header, layer.heights, layer.areas, layer.cons, &data, &dataSize)))
      return false;
    if (dtStatusFailed(m.tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      LogWarning("Navigation build: tile ({}, {}) layer {} did not fit the tile cache", tx, ty, i);
      continue;
    }
    ++layerCount;
  }
  return true;
}

// One tile through every stage; a tile without triangles is skipped. False (with an error line)
// when a stage failed.
bool BuildTile(DetourState& m, const rcConfig& cfg, TileGeometry& geometry, int tx, int ty, int& layerCount) {
  if (geometry.TriangleCount() == 0) return true;
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
  bool ok = solid && chf && lset && Rasterize(m.context, cfg, geometry, *solid);
  if (ok) {
    FilterWalkableSpans(m.context, cfg, *solid);
    ok = BuildCompactHeightfield(m.context, cfg, *solid, *chf) && BuildLayers(m.context, cfg, *chf, *lset);
  }
  if (ok) ok = AddLayersToTileCache(m, cfg, *lset, tx, ty, layerCount);
  rcFreeHeightfieldLayerSet(lset);
  rcFreeCompactHeightfield(chf);
  rcFreeHeightField(solid);
  if (!ok) LogError("Navigation build: tile ({}, {}) failed", tx, ty);
  return ok;
}

// The tile cache that keeps every tile's layers, so obstacles can carve them later.
bool CreateTileCache(DetourState& m, const GeometryBounds& b, const TileLayout& layout, const NavMeshBuildSettings& s) {
  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, b.min);
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = s.tileSize;
  tcp.height = s.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = s.maxSimplificationError;
  tcp.maxTiles = layout.tilesX * layout.tilesZ * kExpectedLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;

  m.tileCache = dtAllocTileCache();
  if (!m.tileCache || dtStatusFailed(m.tileCache->init(&tcp, &m.alloc, &m.compressor, &m.meshProcess))) {
    LogError("Navigation build: could not set up the tile cache");
    return false;
  }
  return true;
}

// The (still empty) navigation mesh the tile cache builds its tiles into.
bool CreateNavMesh(DetourState& m, const GeometryBounds& b, const TileLayout& layout) {
  dtNavMeshParams nmp{};
  dtVcopy(nmp.orig, b.min);
  nmp.tileWidth = layout.tileWorld;
  nmp.tileHeight = layout.tileWorld;
  const int tileBits = std::min(Log2(NextPow2(layout.tilesX * layout.tilesZ * kExpectedLayersPerTile)), 14);
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << (22 - tileBits);
  m.navMesh = dtAllocNavMesh();
  if (!m.navMesh || dtStatusFailed(m.navMesh->init(&nmp))) {
    LogError("Navigation build: could not set up the navigation mesh");
    return false;
  }
  return true;
}

}  // namespace

bool NavMeshWorld::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& requested) {
  ReleaseMesh();
  settings_ = Sanitized(requested);
  const NavMeshBuildSettings& s = settings_;
  Impl& m = *impl_;

  GeometryBounds bounds;
  if (!CheckInput(input) || !MeasureBounds(input, s, bounds)) return false;
  const TileLayout layout = LayOutTiles(bounds, s);
  m.tilesX = layout.tilesX;
  m.tilesZ = layout.tilesZ;
  if (!CreateTileCache(m, bounds, layout, s) || !CreateNavMesh(m, bounds, layout)) {
    ReleaseMesh();
    return false;
  }

  const std::vector<std::vector<int>> soupByTile = SortTrianglesIntoTiles(input, bounds, layout);
  TileGeometry geometry;
  int layerCount = 0;
  for (int ty = 0; ty < m.tilesZ; ++ty) {
    for (int tx = 0; tx < m.tilesX; ++tx) {
      const rcConfig cfg = TileConfig(s, bounds, layout, tx, ty);
      GatherTileTriangles(input, soupByTile[static_cast<size_t>(ty * m.tilesX + tx)], cfg, geometry);
      if (!BuildTile(m, cfg, geometry, tx, ty, layerCount)) {
        ReleaseMesh();
        return false;
      }
    }
  }
  for (int ty = 0; ty < m.tilesZ; ++ty)
    for (int tx = 0; tx < m.tilesX; ++tx) m.tileCache->buildNavMeshTilesAt(tx, ty, m.navMesh);

  if (!CreateCrowd()) {
    ReleaseMesh();
    return false;
  }
  ++meshVersion_;
  if (layerCount == 0) LogWarning("Navigation build: the geometry has no walkable surface");

  // Carve first, so agents are not placed inside obstacles.
  UpdateObstacles();
  JoinWaitingAgents();
  return true;
}

}  // namespace tw
