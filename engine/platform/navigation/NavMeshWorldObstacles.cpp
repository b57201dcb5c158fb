#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/navigation/detail/NavMeshWorldImpl.h"

// NavMeshWorld's obstacles: carving obstacles are cut into the tile cache as they appear, move,
// change or go away, a few requests at a time.

namespace tw {

using namespace navigation_detail;

namespace {

// Obstacle requests between flushes; each touches at most a few tiles, and the tile cache
// rebuilds at most 64 tiles from one batch.
constexpr int kObstacleRequestsPerFlush = 8;

}  // namespace

void NavMeshWorld::Register(NavMeshObstacle& obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) != obstacles_.end()) return;
  obstacle.world_ = this;
  obstacle.dirty_ = true;
  obstacles_.push_back(&obstacle);
}

void NavMeshWorld::Unregister(NavMeshObstacle& obstacle) {
  // The cache still holds the carved shape, so its ref waits here after the obstacle has left the
  // list.
  if (obstacle.appliedRef_ != 0) pendingRemovals_.push_back(obstacle.appliedRef_);
  obstacle.appliedRef_ = 0;
  obstacle.world_ = nullptr;
  std::erase(obstacles_, &obstacle);
}

// Looks at recorded work only: an obstacle whose Transform moved while its dirty flag is clear
// does not count.
bool NavMeshWorld::ObstaclesUpToDate() const {
  if (!pendingRemovals_.empty()) return false;
  for (auto* o : obstacles_)
    if (o->dirty_) return false;
  return true;
}

void NavMeshWorld::FlushTileCache() {
  Impl& m = *impl_;
  m.obstacleRequests = 0;
  // One update call rebuilds at most one tile, so it repeats until the cache is up to date, a call
  // fails or the bound is reached.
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
    if (o->settled_ && !o->dirty_ && !t.ChangedSince(o->settledAt_)) continue;
    // Settled again below wherever the cut ends up matching the shape (not when carving failed,
    // which is tried again next frame, nor while the shape is still growing).
    o->settled_ = false;
    const uint64_t lookedAt = Transform::ChangeCount();
    auto settle = [&] {
      o->settled_ = true;
      o->settledAt_ = lookedAt;
    };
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
      settle();
      continue;
    }
    const bool changing = (half - o->seenExtents_).SqrMagnitude() > 1e-6f;
    const bool wasChanging = o->resizing_;
    o->seenExtents_ = half;
    o->resizing_ = changing;
    if (o->appliedRef_ != 0 && o->appliedShape_ == o->shape_ &&
        (center - o->appliedCenter_).SqrMagnitude() <= o->moveThreshold_ * o->moveThreshold_ &&
        std::fabs(yaw - o->appliedYaw_) < 1e-3f) {
      // The cut matches: a refresh of the same shape rebuilds nothing.
      if ((half - o->appliedExtents_).SqrMagnitude() < 1e-6f) {
        o->dirty_ = false;
        if (!changing) settle();
        continue;
      }
      // A shape that grows or shrinks frame after frame is cut again each time it has changed by
      // a cell of the mesh, and exactly once it holds still: the same walls for the walkers at a
      // fraction of the tile rebuilds.
      const Vec3 d = half - o->appliedExtents_;
      const float resized = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
      if (changing && wasChanging && resized < settings_.cellSize) continue;
    }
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
    o->appliedShape_ = o->shape_;
    o->appliedCenter_ = center;
    o->appliedExtents_ = half;
    o->appliedYaw_ = yaw;
    if (!changing) settle();
  }
  if (changed) FlushTileCache();
}

}  // namespace tw
