#include "platform/navigation/NavMeshWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace tw {

namespace {

constexpr unsigned char kAreaWalkable = 0;
constexpr unsigned short kFlagWalk = 0x01;
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxStraightPoints = 512;
constexpr int kMaxQueryPolys = 512;
constexpr int kQueryNodes = 4096;
constexpr int kExpectedLayersPerTile = 4;
constexpr int kPriorityBands = 4;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// An agent closer than this to its path's end counts as there, even with no stopping distance:
// Detour's own slow-down near the goal would otherwise creep on for a long time.
constexpr float kArrivalEpsilon = 0.05f;
// An agent that stood at its goal walks again when pushed this much beyond its stopping distance.
constexpr float kArrivalHysteresis = 0.5f;
// Walking directions closer than this (cosine of about half a degree) need no new turn.
constexpr float kSameFacing = 0.99996f;
// Moving an agent's transform by more than this from outside teleports it.
constexpr float kExternalMoveSqr = 1e-4f;
// Obstacle requests between flushes; each touches at most a few tiles, and the tile cache
// rebuilds at most 64 tiles from one batch.
constexpr int kObstacleRequestsPerFlush = 8;

void ToArray(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec3 FromArray(const float* a) { return {a[0], a[1], a[2]}; }

// Recast reports its problems through a context; they become our log lines.
struct RecastContext : rcContext {
  RecastContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    std::string text = "Navigation build: " + std::string(msg, static_cast<size_t>(std::max(len, 0)));
    if (category == RC_LOG_ERROR) {
      LogError(text);
    } else if (category == RC_LOG_WARNING) {
      LogWarning(text);
    }
  }
};

// Debian ships no compressor for the tile cache; tiles are small enough to keep as they are.
struct PassThroughCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Every polygon the tile cache keeps walkable gets our walkable area and flag; carved cells
// never become polygons.
struct MeshProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
        polyAreas[i] = kAreaWalkable;
        polyFlags[i] = kFlagWalk;
      } else {
        polyFlags[i] = 0;
      }
    }
  }
};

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

}  // namespace

struct NavMeshWorld::Impl {
  RecastContext context;
  dtTileCacheAlloc alloc;
  PassThroughCompressor compressor;
  MeshProcess meshProcess;
  dtTileCache* tileCache = nullptr;
  dtNavMesh* navMesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPathPolys);
  std::vector<float> straight = std::vector<float>(kMaxStraightPoints * 3);
  std::vector<unsigned char> straightFlags = std::vector<unsigned char>(kMaxStraightPoints);
  std::vector<dtPolyRef> straightRefs = std::vector<dtPolyRef>(kMaxStraightPoints);
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxQueryPolys);
  int tilesX = 0;
  int tilesZ = 0;
  int obstacleRequests = 0;
  bool obstacleLimitWarned = false;

  Impl() {
    filter.setIncludeFlags(kFlagWalk);
    filter.setExcludeFlags(0);
  }

  // The mesh point nearest `p` within `maxDistance`. The tile cache's nearest-polygon search can
  // answer with a point outside its search box, so every candidate is measured here.
  bool Sample(const float* p, float maxDistance, dtPolyRef* outRef, float* outPos, float* outDistance) {
    if (!query || !(maxDistance >= 0) || !std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
      return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    int count = 0;
    query->queryPolygons(p, extents, &filter, polys.data(), &count, kMaxQueryPolys);
    float best = kInfinity;
    dtPolyRef bestRef = 0;
    float bestPos[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query->closestPointOnPoly(polys[i], p, closest, nullptr))) continue;
      const float d = dtVdistSqr(p, closest);
      if (d < best) {
        best = d;
        bestRef = polys[i];
        dtVcopy(bestPos, closest);
      }
    }
    if (!bestRef || best > maxDistance * maxDistance) return false;
    if (outRef) *outRef = bestRef;
    if (outPos) dtVcopy(outPos, bestPos);
    if (outDistance) *outDistance = std::sqrt(best);
    return true;
  }

  // Length of the straight path through `corridor` from `start` to `end`.
  float StraightLength(const float* start, const float* end, const dtPolyRef* corridor, int count) {
    int n = 0;
    const dtStatus status = query->findStraightPath(start, end, corridor, count, straight.data(), straightFlags.data(),
                                                    straightRefs.data(), &n, kMaxStraightPoints, 0);
    if (dtStatusFailed(status) || n == 0) return kInfinity;
    float length = dtVdist(start, &straight[0]);
    for (int i = 1; i < n; ++i) length += dtVdist(&straight[(i - 1) * 3], &straight[i * 3]);
    if (status & DT_BUFFER_TOO_SMALL) length += dtVdist(&straight[(n - 1) * 3], end);
    return length;
  }
};

NavMeshWorld::NavMeshWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
  agents_.reserve(256);
  inCrowd_.reserve(256);
  moved_.reserve(256);
  obstacles_.reserve(128);
  pendingRemovals_.reserve(64);
}

NavMeshWorld::~NavMeshWorld() {
  ReleaseMesh();
  for (auto* a : agents_) {
    a->world_ = nullptr;
    a->registered_ = false;
  }
  for (auto* o : obstacles_) o->world_ = nullptr;
}

NavMeshWorld* NavMeshWorld::Current() {
  return Engine::HasCurrent() ? Engine::Current().scene().FindSystem<NavMeshWorld>() : nullptr;
}

bool NavMeshWorld::IsBuilt() const { return impl_->crowd != nullptr; }

int NavMeshWorld::TileCount() const {
  if (!impl_->navMesh) return 0;
  const dtNavMesh* mesh = impl_->navMesh;
  int n = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) ++n;
  }
  return n;
}

int NavMeshWorld::PolygonCount() const {
  if (!impl_->navMesh) return 0;
  const dtNavMesh* mesh = impl_->navMesh;
  int n = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) n += tile->header->polyCount;
  }
  return n;
}

void NavMeshWorld::ReleaseMesh() {
  while (!inCrowd_.empty()) Leave(*inCrowd_.back());
  crowdSlots_.clear();
  crowdCapacity_ = 0;
  for (auto* o : obstacles_) {
    o->appliedRef_ = 0;
    o->dirty_ = true;
  }
  pendingRemovals_.clear();
  Impl& m = *impl_;
  if (m.crowd) dtFreeCrowd(m.crowd);
  if (m.query) dtFreeNavMeshQuery(m.query);
  if (m.tileCache) dtFreeTileCache(m.tileCache);
  if (m.navMesh) dtFreeNavMesh(m.navMesh);
  m.crowd = nullptr;
  m.query = nullptr;
  m.tileCache = nullptr;
  m.navMesh = nullptr;
  m.tilesX = m.tilesZ = 0;
}

void NavMeshWorld::Clear() { ReleaseMesh(); }

void NavMeshWorld::OnSceneCleared() {
  ReleaseMesh();
  reservedAgents_ = 0;
  surfaceHeight_ = nullptr;
}

bool NavMeshWorld::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& requested) {
  ReleaseMesh();
  settings_ = Sanitized(requested);
  const NavMeshBuildSettings& s = settings_;
  Impl& m = *impl_;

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

  // Bounds of everything.
  float bmin[3] = {kInfinity, kInfinity, kInfinity};
  float bmax[3] = {-kInfinity, -kInfinity, -kInfinity};
  auto grow = [&](Vec3 p) {
    bmin[0] = std::min(bmin[0], p.x);
    bmin[1] = std::min(bmin[1], p.y);
    bmin[2] = std::min(bmin[2], p.z);
    bmax[0] = std::max(bmax[0], p.x);
    bmax[1] = std::max(bmax[1], p.y);
    bmax[2] = std::max(bmax[2], p.z);
  };
  if (hasSoup)
    for (int idx : input.indices) grow(input.vertices[static_cast<size_t>(idx)]);
  const NavMeshHeightGrid& grid = input.heightGrid;
  if (hasGrid) {
    for (int z = 0; z < grid.countZ; ++z)
      for (int x = 0; x < grid.countX; ++x)
        grow({grid.origin.x + x * grid.spacing, grid.HeightAt(x, z), grid.origin.z + z * grid.spacing});
  }
  if (!std::isfinite(bmin[0] + bmin[1] + bmin[2] + bmax[0] + bmax[1] + bmax[2])) {
    LogError("Navigation build: the geometry has non-finite coordinates");
    return false;
  }
  bmin[1] -= 1.0f;
  bmax[1] += s.agentHeight + 1.0f;

  const float tileWorld = s.tileSize * s.cellSize;
  m.tilesX = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileWorld)));
  m.tilesZ = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileWorld)));

  const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  const int border = walkableRadius + 3;

  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, bmin);
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = s.tileSize;
  tcp.height = s.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = s.maxSimplificationError;
  tcp.maxTiles = m.tilesX * m.tilesZ * kExpectedLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;

  m.tileCache = dtAllocTileCache();
  if (!m.tileCache || dtStatusFailed(m.tileCache->init(&tcp, &m.alloc, &m.compressor, &m.meshProcess))) {
    LogError("Navigation build: could not set up the tile cache");
    ReleaseMesh();
    return false;
  }

  dtNavMeshParams nmp{};
  dtVcopy(nmp.orig, bmin);
  nmp.tileWidth = tileWorld;
  nmp.tileHeight = tileWorld;
  const int tileBits = std::min(Log2(NextPow2(m.tilesX * m.tilesZ * kExpectedLayersPerTile)), 14);
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << (22 - tileBits);
  m.navMesh = dtAllocNavMesh();
  if (!m.navMesh || dtStatusFailed(m.navMesh->init(&nmp))) {
    LogError("Navigation build: could not set up the navigation mesh");
    ReleaseMesh();
    return false;
  }

  // Triangles of the soup by the tiles their footprint (widened by the border) overlaps.
  const int tileCount = m.tilesX * m.tilesZ;
  std::vector<std::vector<int>> soupByTile(static_cast<size_t>(tileCount));
  const float borderWorld = border * s.cellSize;
  auto tileRange = [&](float lo, float hi, float origin, int count, int& first, int& last) {
    first = std::clamp(static_cast<int>(std::floor((lo - borderWorld - origin) / tileWorld)), 0, count - 1);
    last = std::clamp(static_cast<int>(std::floor((hi + borderWorld - origin) / tileWorld)), 0, count - 1);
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
    tileRange(lx, hx, bmin[0], m.tilesX, x0, x1);
    tileRange(lz, hz, bmin[2], m.tilesZ, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) soupByTile[static_cast<size_t>(z * m.tilesX + x)].push_back(t);
  }

  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  int layerCount = 0;
  for (int ty = 0; ty < m.tilesZ; ++ty) {
    for (int tx = 0; tx < m.tilesX; ++tx) {
      rcConfig cfg{};
      cfg.cs = s.cellSize;
      cfg.ch = s.cellHeight;
      cfg.walkableSlopeAngle = s.agentMaxSlope;
      cfg.walkableHeight = walkableHeight;
      cfg.walkableClimb = walkableClimb;
      cfg.walkableRadius = walkableRadius;
      cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
      cfg.maxSimplificationError = s.maxSimplificationError;
      cfg.minRegionArea = s.minRegionArea * s.minRegionArea;
      cfg.mergeRegionArea = s.mergeRegionArea * s.mergeRegionArea;
      cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
      cfg.tileSize = s.tileSize;
      cfg.borderSize = border;
      cfg.width = cfg.tileSize + cfg.borderSize * 2;
      cfg.height = cfg.tileSize + cfg.borderSize * 2;
      cfg.bmin[0] = bmin[0] + tx * tileWorld - borderWorld;
      cfg.bmin[1] = bmin[1];
      cfg.bmin[2] = bmin[2] + ty * tileWorld - borderWorld;
      cfg.bmax[0] = bmin[0] + (tx + 1) * tileWorld + borderWorld;
      cfg.bmax[1] = bmax[1];
      cfg.bmax[2] = bmin[2] + (ty + 1) * tileWorld + borderWorld;

      // Gather this tile's triangles.
      verts.clear();
      tris.clear();
      auto pushVertex = [&](Vec3 v) {
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
        return static_cast<int>(verts.size() / 3 - 1);
      };
      for (int t : soupByTile[static_cast<size_t>(ty * m.tilesX + tx)]) {
        for (int k = 0; k < 3; ++k)
          tris.push_back(
              pushVertex(input.vertices[static_cast<size_t>(input.indices[static_cast<size_t>(t * 3 + k)])]));
      }
      if (hasGrid) {
        auto cellRange = [&](float lo, float hi, float origin, int count, int& first, int& last) {
          first = std::max(0, static_cast<int>(std::floor((lo - origin) / grid.spacing)));
          last = std::min(count - 2, static_cast<int>(std::floor((hi - origin) / grid.spacing)));
        };
        int gx0, gx1, gz0, gz1;
        cellRange(cfg.bmin[0], cfg.bmax[0], grid.origin.x, grid.countX, gx0, gx1);
        cellRange(cfg.bmin[2], cfg.bmax[2], grid.origin.z, grid.countZ, gz0, gz1);
        if (gx0 <= gx1 && gz0 <= gz1) {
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
      }
      const int nt = static_cast<int>(tris.size() / 3);
      if (nt == 0) continue;
      areas.assign(static_cast<size_t>(nt), 0);

      rcHeightfield* solid = rcAllocHeightfield();
      rcCompactHeightfield* chf = rcAllocCompactHeightfield();
      rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
      bool ok = solid && chf && lset &&
                rcCreateHeightfield(&m.context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
      if (ok) {
        const int nv = static_cast<int>(verts.size() / 3);
        rcMarkWalkableTriangles(&m.context, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
        ok = rcRasterizeTriangles(&m.context, verts.data(), nv, tris.data(), areas.data(), nt, *solid,
                                  cfg.walkableClimb);
      }
      if (ok) {
        rcFilterLowHangingWalkableObstacles(&m.context, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&m.context, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&m.context, cfg.walkableHeight, *solid);
        ok = rcBuildCompactHeightfield(&m.context, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
             rcErodeWalkableArea(&m.context, cfg.walkableRadius, *chf) &&
             rcBuildHeightfieldLayers(&m.context, *chf, cfg.borderSize, cfg.walkableHeight, *lset);
      }
      if (ok) {
        for (int i = 0; i < lset->nlayers; ++i) {
          const rcHeightfieldLayer& layer = lset->layers[i];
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
          if (dtStatusFailed(dtBuildTileCacheLayer(&m.compressor, &header, layer.heights, layer.areas, layer.cons,
                                                   &data, &dataSize))) {
            ok = false;
            break;
          }
          if (dtStatusFailed(m.tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            LogWarning("Navigation build: tile ({}, {}) layer {} did not fit the tile cache", tx, ty, i);
            continue;
          }
          ++layerCount;
        }
      }
      rcFreeHeightfieldLayerSet(lset);
      rcFreeCompactHeightfield(chf);
      rcFreeHeightField(solid);
      if (!ok) {
        LogError("Navigation build: tile ({}, {}) failed", tx, ty);
        ReleaseMesh();
        return false;
      }
    }
  }

  for (int ty = 0; ty < m.tilesZ; ++ty)
    for (int tx = 0; tx < m.tilesX; ++tx) m.tileCache->buildNavMeshTilesAt(tx, ty, m.navMesh);

  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.navMesh, kQueryNodes)) ||
      !MakeCrowd(std::max({s.maxAgents, reservedAgents_, static_cast<int>(agents_.size())}))) {
    LogError("Navigation build: could not set up the crowd");
    ReleaseMesh();
    return false;
  }
  ++meshVersion_;
  if (layerCount == 0) LogWarning("Navigation build: the geometry has no walkable surface");

  // Carve first, so agents are not placed inside obstacles.
  UpdateObstacles();
  for (auto* a : agents_) {
    if (a->crowdIndex_ >= 0) continue;
    a->joinAttemptVersion_ = meshVersion_;
    Join(*a, a->transform().Position());
  }
  return true;
}

bool NavMeshWorld::MakeCrowd(int capacity) {
  Impl& m = *impl_;
  dtCrowd* crowd = dtAllocCrowd();
  if (!crowd || !crowd->init(capacity, settings_.maxAgentRadius, m.navMesh)) {
    dtFreeCrowd(crowd);
    return false;
  }
  // One avoidance set-up per priority band: the more important the band, the more an agent holds
  // to its own course instead of swerving for others.
  for (int band = 0; band < kPriorityBands; ++band) {
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.4f;
    p.weightDesVel = 3.0f - band * (2.0f / (kPriorityBands - 1));
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(band, &p);
  }
  if (m.crowd) dtFreeCrowd(m.crowd);
  m.crowd = crowd;
  crowdCapacity_ = capacity;
  crowdSlots_.assign(static_cast<size_t>(capacity), nullptr);
  return true;
}

bool NavMeshWorld::GrowCrowd(int capacity) {
  Impl& m = *impl_;
  dtCrowd* old = m.crowd;
  if (!old || capacity <= crowdCapacity_) return false;
  m.crowd = nullptr;  // kept alive by `old` while its agents move over
  if (!MakeCrowd(capacity)) {
    m.crowd = old;
    return false;
  }
  LogInfo("Navigation: the crowd grows to {} agents", capacity);
  for (NavMeshAgent* a : inCrowd_) {
    const dtCrowdAgent* from = old->getAgent(a->crowdIndex_);
    const int index = m.crowd->addAgent(from->npos, &from->params);
    dtCrowdAgent* to = m.crowd->getEditableAgent(index);
    // Everything the agent was doing comes along: its corridor, target, motion and corners.
    if (from->corridor.getPathCount() > 0)
      to->corridor.setCorridor(from->corridor.getTarget(), from->corridor.getPath(), from->corridor.getPathCount());
    to->partial = from->partial;
    to->targetRef = from->targetRef;
    dtVcopy(to->targetPos, from->targetPos);
    to->targetReplan = from->targetReplan;
    to->targetReplanTime = from->targetReplanTime;
    to->topologyOptTime = from->topologyOptTime;
    to->desiredSpeed = from->desiredSpeed;
    dtVcopy(to->vel, from->vel);
    dtVcopy(to->dvel, from->dvel);
    dtVcopy(to->nvel, from->nvel);
    to->ncorners = from->ncorners;
    std::copy_n(from->cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, to->cornerVerts);
    std::copy_n(from->cornerFlags, DT_CROWDAGENT_MAX_CORNERS, to->cornerFlags);
    std::copy_n(from->cornerPolys, DT_CROWDAGENT_MAX_CORNERS, to->cornerPolys);
    const unsigned char state = from->targetState;
    if (state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ||
        state == DT_CROWDAGENT_TARGET_REQUESTING) {
      // The old crowd's path queue goes with it: ask again.
      m.crowd->requestMoveTarget(index, from->targetRef, from->targetPos);
    } else {
      to->targetState = state;
    }
    a->crowdIndex_ = index;
    crowdSlots_[static_cast<size_t>(index)] = a;
  }
  dtFreeCrowd(old);
  return true;
}

void NavMeshWorld::ReserveAgents(int count) {
  reservedAgents_ = std::max(reservedAgents_, count);
  if (impl_->crowd && count > crowdCapacity_) GrowCrowd(count);
}

bool NavMeshWorld::SamplePosition(Vec3 source, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  float p[3], out[3], distance = 0;
  ToArray(source, p);
  if (!impl_->Sample(p, maxDistance, nullptr, out, &distance)) return false;
  hit.position = OnSurface(FromArray(out));
  hit.distance = distance;
  hit.hit = true;
  return true;
}

float NavMeshWorld::PathLength(Vec3 from, Vec3 to) const {
  Impl& m = *impl_;
  float a[3], b[3], pa[3], pb[3];
  ToArray(from, a);
  ToArray(to, b);
  dtPolyRef ra = 0, rb = 0;
  if (!m.Sample(a, settings_.destinationSnapDistance, &ra, pa, nullptr) ||
      !m.Sample(b, settings_.destinationSnapDistance, &rb, pb, nullptr))
    return -1.0f;
  int n = 0;
  if (dtStatusFailed(m.query->findPath(ra, rb, pa, pb, &m.filter, m.path.data(), &n, kMaxPathPolys)) || n == 0 ||
      m.path[static_cast<size_t>(n - 1)] != rb)
    return -1.0f;
  return m.StraightLength(pa, pb, m.path.data(), n);
}

// ---------------------------------------------------------------------------------------------
// Agents

namespace {

dtCrowdAgentParams MakeParams(const NavMeshAgent& agent, bool halted) {
  dtCrowdAgentParams p{};
  p.radius = agent.Radius();
  p.height = agent.Height();
  p.maxAcceleration = agent.Acceleration();
  p.maxSpeed = halted ? 0.0f : agent.Speed();
  // Neighbours and walls within eight radii are steered around: for walkers at a stroll that is
  // a second or more ahead, and on a crowded beach it keeps each agent's list of neighbours to the
  // ones that matter (twelve radii, Detour's usual, cost a fifth more there and changed nothing
  // a player would see). The corridor is straightened by sight over thirty radii.
  p.collisionQueryRange = std::max(agent.Radius() * 8.0f, 1.0f);
  p.pathOptimizationRange = std::max(agent.Radius() * 30.0f, 5.0f);
  const int priority = agent.AvoidancePriority();
  // Less important agents (higher numbers) keep a wider berth.
  p.separationWeight = 0.5f + 2.5f * static_cast<float>(priority) / 99.0f;
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::min(priority * kPriorityBands / 100, kPriorityBands - 1));
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (agent.ObstacleAvoidance()) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

}  // namespace

void NavMeshWorld::Register(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agent.world_ = this;
  agents_.push_back(&agent);
  agent.joinAttemptVersion_ = meshVersion_;
  if (IsBuilt()) Join(agent, agent.transform().Position());
}

void NavMeshWorld::Unregister(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  if (agent.crowdIndex_ >= 0) Leave(agent);
  std::erase(agents_, &agent);
  agent.registered_ = false;
}

bool NavMeshWorld::Join(NavMeshAgent& agent, Vec3 position) {
  Impl& m = *impl_;
  if (!m.crowd) return false;
  float p[3], snapped[3];
  ToArray(position, p);
  if (!m.Sample(p, settings_.agentPlacementDistance, nullptr, snapped, nullptr)) {
    if (!agent.placementWarned_) {
      agent.placementWarned_ = true;
      LogWarning("NavMeshAgent on '{}' is not close enough to the navigation mesh at {}", agent.gameObject().Name(),
                 ToString(position));
    }
    return false;
  }
  const dtCrowdAgentParams params = MakeParams(agent, agent.stopped_);
  int index = m.crowd->addAgent(snapped, &params);
  if (index < 0 && static_cast<int>(inCrowd_.size()) >= crowdCapacity_ && GrowCrowd(crowdCapacity_ * 2))
    index = m.crowd->addAgent(snapped, &params);
  if (index < 0) {
    if (!agent.placementWarned_) {
      agent.placementWarned_ = true;
      LogWarning("NavMeshAgent on '{}' found the crowd full ({} agents)", agent.gameObject().Name(), crowdCapacity_);
    }
    return false;
  }
  agent.placementWarned_ = false;
  agent.crowdIndex_ = index;
  crowdSlots_[static_cast<size_t>(index)] = &agent;
  agent.crowdListIndex_ = static_cast<int>(inCrowd_.size());
  inCrowd_.push_back(&agent);
  const Vec3 placed = OnSurface(FromArray(snapped));
  agent.transform().SetPosition(placed);
  agent.lastPosition_ = placed;
  agent.destination_ = placed;
  agent.velocity_ = {};
  agent.hasDestination_ = false;
  agent.arrived_ = false;
  return true;
}

void NavMeshWorld::Leave(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  if (impl_->crowd) impl_->crowd->removeAgent(agent.crowdIndex_);
  if (static_cast<size_t>(agent.crowdIndex_) < crowdSlots_.size())
    crowdSlots_[static_cast<size_t>(agent.crowdIndex_)] = nullptr;
  agent.crowdIndex_ = -1;
  // Out of the live list by moving the last one into its place.
  const size_t at = static_cast<size_t>(agent.crowdListIndex_);
  inCrowd_[at] = inCrowd_.back();
  inCrowd_[at]->crowdListIndex_ = static_cast<int>(at);
  inCrowd_.pop_back();
  agent.crowdListIndex_ = -1;
  agent.velocity_ = {};
  agent.hasDestination_ = false;
  agent.arrived_ = false;
}

void NavMeshWorld::PushParameters(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0 || !impl_->crowd) return;
  const dtCrowdAgentParams params = MakeParams(agent, agent.stopped_ || agent.arrived_);
  impl_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

bool NavMeshWorld::RequestPath(NavMeshAgent& agent, Vec3 target) {
  Impl& m = *impl_;
  if (agent.crowdIndex_ < 0 || !m.crowd) return false;
  dtCrowdAgent* ag = m.crowd->getEditableAgent(agent.crowdIndex_);
  if (!ag || !ag->active) return false;
  float t[3], end[3];
  ToArray(target, t);
  dtPolyRef endRef = 0;
  if (!m.Sample(t, settings_.destinationSnapDistance, &endRef, end, nullptr)) return false;
  const dtPolyRef startRef = ag->corridor.getFirstPoly();
  if (!startRef || !m.navMesh->isValidPolyRef(startRef)) return false;
  int n = 0;
  const dtStatus status =
      m.query->findPath(startRef, endRef, ag->npos, end, &m.filter, m.path.data(), &n, kMaxPathPolys);
  if (dtStatusFailed(status) || n == 0) return false;
  const dtPolyRef last = m.path[static_cast<size_t>(n - 1)];
  const bool partial = last != endRef;
  float goal[3];
  dtVcopy(goal, end);
  if (partial && dtStatusFailed(m.query->closestPointOnPoly(last, end, goal, nullptr))) return false;

  // The crowd would plan on its own over the next frames; we hand it the finished path instead,
  // so the answer is known now.
  if (!m.crowd->requestMoveTarget(agent.crowdIndex_, partial ? last : endRef, goal)) return false;
  ag->corridor.setCorridor(goal, m.path.data(), n);
  ag->boundary.reset();
  ag->partial = partial;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  ag->targetReplanTime = 0;
  ag->ncorners = 0;

  agent.hasDestination_ = true;
  agent.destination_ = FromArray(goal);
  if (agent.arrived_) {
    agent.arrived_ = false;
    PushParameters(agent);
  } else {
    ag->params.maxSpeed = agent.stopped_ ? 0.0f : agent.speed_;
  }
  return true;
}

void NavMeshWorld::ClearPath(NavMeshAgent& agent) {
  Impl& m = *impl_;
  if (agent.crowdIndex_ >= 0 && m.crowd) {
    m.crowd->resetMoveTarget(agent.crowdIndex_);
    dtCrowdAgent* ag = m.crowd->getEditableAgent(agent.crowdIndex_);
    ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
    ag->ncorners = 0;
    ag->partial = false;
    agent.destination_ = FromArray(ag->npos);
  }
  agent.hasDestination_ = false;
  if (agent.arrived_) {
    agent.arrived_ = false;
    PushParameters(agent);
  }
}

bool NavMeshWorld::HasPath(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !agent.hasDestination_ || !impl_->crowd) return false;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  return ag && ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
         ag->corridor.getPathCount() > 0;
}

bool NavMeshWorld::PathPending(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !agent.hasDestination_ || !impl_->crowd) return false;
  const unsigned char state = impl_->crowd->getAgent(agent.crowdIndex_)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshWorld::PathPartial(const NavMeshAgent& agent) const {
  return HasPath(agent) && impl_->crowd->getAgent(agent.crowdIndex_)->partial;
}

float NavMeshWorld::RemainingDistance(const NavMeshAgent& agent) const {
  if (!HasPath(agent)) return kInfinity;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  return impl_->StraightLength(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount());
}

bool NavMeshWorld::RemainingDistanceExceeds(const NavMeshAgent& agent, float distance) const {
  if (!HasPath(agent)) return false;
  // The corners are from the last crowd step, so the agent may have moved a step's length since;
  // only an answer this far from `distance` is taken from them.
  constexpr float kCornerMargin = 0.25f;
  bool exact = false;
  const float quick = QuickRemaining(agent, exact);
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  // No corners yet (a path set since the last step) settle only a path within one polygon.
  if (ag->ncorners == 0 && ag->corridor.getPathCount() > 1) exact = false;
  if (quick > distance + kCornerMargin) return true;  // the corners are a lower bound
  if (exact && quick < distance - kCornerMargin) return false;
  return RemainingDistance(agent) > distance;
}

float NavMeshWorld::QuickRemaining(const NavMeshAgent& agent, bool& exact) const {
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  exact = false;
  float d = 0;
  const float* from = ag->npos;
  for (int i = 0; i < ag->ncorners; ++i) {
    const float* corner = &ag->cornerVerts[i * 3];
    d += dtVdist(from, corner);
    from = corner;
    if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) {
      exact = true;
      return d;
    }
  }
  if (ag->ncorners == 0) {
    // No corner left: the agent stands at (or within a hair of) its goal.
    exact = true;
    return dtVdist(ag->npos, ag->corridor.getTarget());
  }
  return d;
}

// ---------------------------------------------------------------------------------------------
// Obstacles

void NavMeshWorld::Register(NavMeshObstacle& obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) != obstacles_.end()) return;
  obstacle.world_ = this;
  obstacle.dirty_ = true;
  obstacles_.push_back(&obstacle);
}

void NavMeshWorld::Unregister(NavMeshObstacle& obstacle) {
  if (obstacle.appliedRef_ != 0) pendingRemovals_.push_back(obstacle.appliedRef_);
  obstacle.appliedRef_ = 0;
  obstacle.world_ = nullptr;
  std::erase(obstacles_, &obstacle);
}

bool NavMeshWorld::ObstaclesUpToDate() const {
  if (!pendingRemovals_.empty()) return false;
  for (auto* o : obstacles_)
    if (o->dirty_) return false;
  return true;
}

void NavMeshWorld::FlushTileCache() {
  Impl& m = *impl_;
  m.obstacleRequests = 0;
  for (int i = 0; i < 4096; ++i) {
    bool upToDate = false;
    if (dtStatusFailed(m.tileCache->update(0, m.navMesh, &upToDate)) || upToDate) break;
  }
}

void NavMeshWorld::UpdateObstacles() {
  Impl& m = *impl_;
  if (!m.tileCache) return;
  bool changed = false;
  auto request = [&](auto&& call) {
    if (m.obstacleRequests >= kObstacleRequestsPerFlush) FlushTileCache();
    dtStatus status = call();
    if (status & DT_BUFFER_TOO_SMALL) {
      FlushTileCache();
      status = call();
    }
    ++m.obstacleRequests;
    changed = true;
    return status;
  };
  for (uint32_t ref : pendingRemovals_) request([&] { return m.tileCache->removeObstacle(ref); });
  pendingRemovals_.clear();

  for (NavMeshObstacle* o : obstacles_) {
    const Transform& t = o->transform();
    const Vec3 scale = t.LossyScale();
    const Vec3 center = t.TransformPoint(o->center_);
    const Vec3 forward = t.Rotation() * Vec3::Forward();
    const float yaw = std::atan2(forward.x, forward.z);
    const float widen = settings_.agentRadius;
    Vec3 half;
    if (o->shape_ == NavMeshObstacleShape::Box) {
      half = {std::fabs(o->size_.x * scale.x) * 0.5f, std::fabs(o->size_.y * scale.y) * 0.5f,
              std::fabs(o->size_.z * scale.z) * 0.5f};
    } else {
      const float r = std::fabs(o->radius_) * std::max(std::fabs(scale.x), std::fabs(scale.z));
      half = {r, std::fabs(o->height_ * scale.y) * 0.5f, r};
    }
    const bool want = o->carving_ && half.x > 1e-4f && half.y > 1e-4f && half.z > 1e-4f;
    half.x += widen;
    half.z += widen;
    if (!want) {
      if (o->appliedRef_ != 0) {
        const uint32_t ref = o->appliedRef_;
        request([&] { return m.tileCache->removeObstacle(ref); });
        o->appliedRef_ = 0;
      }
      o->dirty_ = false;
      continue;
    }
    if (o->appliedRef_ != 0 && !o->dirty_ &&
        (center - o->appliedCenter_).SqrMagnitude() <= o->moveThreshold_ * o->moveThreshold_ &&
        (half - o->appliedExtents_).SqrMagnitude() < 1e-6f && std::fabs(yaw - o->appliedYaw_) < 1e-3f)
      continue;
    if (o->appliedRef_ != 0) {
      const uint32_t ref = o->appliedRef_;
      request([&] { return m.tileCache->removeObstacle(ref); });
      o->appliedRef_ = 0;
    }
    dtObstacleRef ref = 0;
    dtStatus status;
    if (o->shape_ == NavMeshObstacleShape::Box) {
      float c[3], h[3];
      ToArray(center, c);
      ToArray(half, h);
      status = request([&] { return m.tileCache->addBoxObstacle(c, h, yaw, &ref); });
    } else {
      float bottom[3];
      ToArray(center - Vec3{0, half.y, 0}, bottom);
      status = request([&] { return m.tileCache->addObstacle(bottom, half.x, half.y * 2.0f, &ref); });
    }
    o->dirty_ = false;
    if (dtStatusFailed(status)) {
      if (!m.obstacleLimitWarned) {
        m.obstacleLimitWarned = true;
        LogWarning("NavMeshObstacle on '{}' could not carve the mesh (at most {} obstacles)", o->gameObject().Name(),
                   settings_.maxObstacles);
      }
      continue;
    }
    o->appliedRef_ = ref;
    o->appliedCenter_ = center;
    o->appliedExtents_ = half;
    o->appliedYaw_ = yaw;
  }
  if (changed) FlushTileCache();
}

// ---------------------------------------------------------------------------------------------
// The frame step

void NavMeshWorld::PostUpdate(float dt) {
  Impl& m = *impl_;
  if (!m.crowd) return;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i];
    if (a->crowdIndex_ < 0 && a->joinAttemptVersion_ != meshVersion_) {
      a->joinAttemptVersion_ = meshVersion_;
      Join(*a, a->transform().Position());
    }
  }
  UpdateObstacles();
  if (dt <= 0) return;

  // Someone else moved an agent's transform: it jumps there and keeps its destination.
  moved_.clear();
  for (NavMeshAgent* a : inCrowd_)
    if ((a->transform().Position() - a->lastPosition_).SqrMagnitude() > kExternalMoveSqr) moved_.push_back(a);
  for (NavMeshAgent* a : moved_) {
    const Vec3 now = a->transform().Position();
    const bool hadPath = a->hasDestination_;
    const Vec3 destination = a->destination_;
    Leave(*a);
    if (Join(*a, now) && hadPath) RequestPath(*a, destination);
  }

  if (crowdTiming_) {
    const auto start = std::chrono::steady_clock::now();
    m.crowd->update(dt, nullptr);
    crowdSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } else {
    m.crowd->update(dt, nullptr);
  }

  for (NavMeshAgent* a : inCrowd_) {
    dtCrowdAgent* ag = m.crowd->getEditableAgent(a->crowdIndex_);
    const Vec3 position = OnSurface(FromArray(ag->npos));
    Transform& t = a->transform();
    t.SetPosition(position);
    a->lastPosition_ = position;
    a->velocity_ = FromArray(ag->vel);
    if (a->updateRotation_) {
      const Vec3 flat{a->velocity_.x, 0, a->velocity_.z};
      if (flat.SqrMagnitude() > 0.01f) {
        // A walker that already faces (within a hair) the way it goes, and that nobody turned since,
        // needs no turn: most walkers on most frames.
        const Vec3 direction = flat.Normalized();
        if (!a->facingSettled_ || Vec3::Dot(direction, a->facingDirection_) < kSameFacing ||
            !(t.LocalRotation() == a->facingLocal_)) {
          const Quat target = Quat::LookRotation(flat);
          const Quat now = t.Rotation();
          const float maxDegrees = a->angularSpeed_ * dt;
          a->facingSettled_ = Quat::Angle(now, target) <= maxDegrees;
          t.SetRotation(a->facingSettled_ ? target : Quat::RotateTowards(now, target, maxDegrees));
          a->facingDirection_ = direction;
          a->facingLocal_ = t.LocalRotation();
        }
      }
    }

    // Arrival and braking: Detour walks to the very end of a path, we stop within the stopping
    // distance, slowing so as to come to rest about there.
    if (!a->hasDestination_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
    bool exact = false;
    const float remaining = QuickRemaining(*a, exact);
    if (!exact) continue;
    const float stopAt = std::max(a->stoppingDistance_, kArrivalEpsilon);
    if (a->arrived_) {
      if (remaining > stopAt + kArrivalHysteresis) {
        a->arrived_ = false;
        PushParameters(*a);
      }
      continue;
    }
    if (remaining <= stopAt) {
      a->arrived_ = true;
      PushParameters(*a);
      continue;
    }
    if (!a->stopped_ && a->stoppingDistance_ > 0) {
      const float brake = std::sqrt(2.0f * a->acceleration_ * (remaining - a->stoppingDistance_));
      ag->params.maxSpeed = std::min(a->speed_, std::max(brake, 0.1f));
    }
  }
}

}  // namespace tw
