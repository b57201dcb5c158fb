/*
 * Owns the Detour objects until their release, answers nearest-point and path-length queries, and
 * orders each frame's work. Queries snap their points to polygons with Sample; path length then
 * runs findPath and measures the corridor with StraightLength. These steps write to shared scratch
 * buffers, so even const queries must not run at the same time. ReleaseMesh is the common teardown
 * for Clear, a cleared scene and destruction.
 */
#include "platform/navigation/NavMeshWorld.h"

#include <DetourCommon.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/detail/NavMeshWorldImpl.h"

// The world's life, its queries and the frame step. The mesh build, the crowd and the obstacles
// each have a source file of their own beside this one.

namespace tw {

using namespace navigation_detail;

bool navigation_detail::DetourState::Sample(const float* p, float maxDistance, dtPolyRef* outRef, float* outPos,
                                            float* outDistance) {
  // Written as !(maxDistance >= 0) so that NaN is refused too; maxDistance < 0 would let it
  // through.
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
    // Squared distances are enough for comparing, and the strict test keeps the first of equally
    // near polygons.
    if (d < best) {
      best = d;
      bestRef = polys[i];
      dtVcopy(bestPos, closest);
    }
  }
  // The search box reaches further at its corners than maxDistance. With a limit of 2, a point off
  // by (2, 2, 2) has a squared distance of 12, above 4, and is refused here.
  if (!bestRef || best > maxDistance * maxDistance) return false;
  if (outRef) *outRef = bestRef;
  if (outPos) dtVcopy(outPos, bestPos);
  if (outDistance) *outDistance = std::sqrt(best);
  return true;
}

float navigation_detail::DetourState::StraightLength(const float* start, const float* end, const dtPolyRef* corridor,
                                                     int count) {
  int n = 0;
  const dtStatus status = query->findStraightPath(start, end, corridor, count, straight.data(), straightFlags.data(),
                                                  straightRefs.data(), &n, kMaxStraightPoints, 0);
  if (dtStatusFailed(status) || n == 0) return kInfinity;
  float length = dtVdist(start, &straight[0]);
  for (int i = 1; i < n; ++i) length += dtVdist(&straight[(i - 1) * 3], &straight[i * 3]);
  // When the corners outnumber the buffer, the rest is counted as one straight line to the end, so
  // the sum is then a lower bound.
  if (status & DT_BUFFER_TOO_SMALL) length += dtVdist(&straight[(n - 1) * 3], end);
  return length;
}

NavMeshWorld::NavMeshWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
  agents_.reserve(256);
  inCrowd_.reserve(256);
  moved_.reserve(256);
  obstacles_.reserve(128);
  pendingRemovals_.reserve(64);
}

NavMeshWorld::~NavMeshWorld() {
  // The mesh is released while the agents are still listed; the back pointers are cleared
  // afterwards so that they do not call into a dead world.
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

// The crowd is the test, so a mesh without a crowd does not count as built.
bool NavMeshWorld::IsBuilt() const { return impl_->crowd != nullptr; }

int NavMeshWorld::TileCount() const {
  if (!impl_->navMesh) return 0;
  const dtNavMesh* mesh = impl_->navMesh;
  int n = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // getMaxTiles counts slots, and an empty slot has no header.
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
  // The refs belong to the tile cache freed below. Zeroing them and marking the obstacles dirty
  // gets them cut into the next mesh.
  for (auto* o : obstacles_) {
    o->appliedRef_ = 0;
    o->dirty_ = true;
  }
  pendingRemovals_.clear();
  Impl& m = *impl_;
  // The crowd and the query work on the navigation mesh, so it is freed last. Nulling the pointers
  // afterwards makes a second release harmless.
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
  // Clear keeps the reserved count and the surface function for a rebuild; a cleared scene drops
  // both.
  reservedAgents_ = 0;
  surfaceHeight_ = nullptr;
}

bool NavMeshWorld::SamplePosition(Vec3 source, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  float p[3], out[3], distance = 0;
  ToArray(source, p);
  if (!impl_->Sample(p, maxDistance, nullptr, out, &distance)) return false;
  // The distance was measured to the mesh's own point, before OnSurface changes the height, so it
  // can differ from the distance to hit.position.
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
  // Detour also succeeds with a path to the nearest polygon it could reach, so the last polygon
  // must be rb for the path to count as complete.
  if (dtStatusFailed(m.query->findPath(ra, rb, pa, pb, &m.filter, m.path.data(), &n, kMaxPathPolys)) || n == 0 ||
      m.path[static_cast<size_t>(n - 1)] != rb)
    return -1.0f;
  // Measured between the snapped points, without the gaps from `from` and `to` to the mesh.
  return m.StraightLength(pa, pb, m.path.data(), n);
}

// ---------------------------------------------------------------------------------------------
// The frame step

void NavMeshWorld::PostUpdate(float dt) {
  if (!impl_->crowd) return;
  JoinWaitingAgents();
  UpdateObstacles();
  // Joining and carving still happen in a frame with no elapsed time; only movement needs a
  // positive dt.
  if (dt <= 0) return;
  // Runs before the step so that the crowd moves agents on from where outside code put them.
  FollowMovedAgents();
  StepCrowd(dt);
}

}  // namespace tw
