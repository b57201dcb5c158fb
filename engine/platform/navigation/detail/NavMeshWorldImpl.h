#pragma once
// What the parts of NavMeshWorld (the mesh build, the crowd, the obstacles) share: the Detour
// objects behind the world, their scratch buffers and a few constants. Not part of the
// navigation surface; game code uses NavMeshWorld, NavMeshAgent and NavMeshObstacle.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/diagnostics/Log.h"
#include "platform/math/Vec.h"
#include "platform/navigation/NavMeshWorld.h"

namespace tw::navigation_detail {

inline constexpr unsigned char kAreaWalkable = 0;
inline constexpr unsigned short kFlagWalk = 0x01;
inline constexpr int kMaxPathPolys = 4096;
inline constexpr int kMaxStraightPoints = 512;
inline constexpr int kMaxQueryPolys = 512;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline void ToArray(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vec3 FromArray(const float* a) { return {a[0], a[1], a[2]}; }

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

// The Detour objects behind one world and the buffers its queries reuse.
struct DetourState {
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

  DetourState() {
    filter.setIncludeFlags(kFlagWalk);
    filter.setExcludeFlags(0);
  }

  // The mesh point nearest `p` within `maxDistance`. The tile cache's nearest-polygon search can
  // answer with a point outside its search box, so every candidate is measured here.
  bool Sample(const float* p, float maxDistance, dtPolyRef* outRef, float* outPos, float* outDistance);
  // Length of the straight path through `corridor` from `start` to `end`.
  float StraightLength(const float* start, const float* end, const dtPolyRef* corridor, int count);
};

}  // namespace tw::navigation_detail

namespace tw {

struct NavMeshWorld::Impl : navigation_detail::DetourState {};

}  // namespace tw
