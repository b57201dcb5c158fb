#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace tw {

class NavMeshWorld;

enum class NavMeshObstacleShape { Capsule, Box };

// A shape cut out of the navigation mesh while `carving` is on. The cut follows the object's
// position, yaw and scale; it is re-applied after the frame's updates whenever the shape changed
// (moved by more than `moveThreshold`, resized, carving toggled; a shape resized in frame after
// frame follows by the mesh's cell and exactly once it holds still). The cut is widened by the
// mesh's agent radius, so agents keep their bodies clear of it. Without carving an obstacle
// has no effect: Detour's crowd only avoids other agents.
class NavMeshObstacle : public Component {
 public:
  NavMeshObstacle() = default;
  ~NavMeshObstacle() override;

  NavMeshObstacleShape Shape() const { return shape_; }
  void SetShape(NavMeshObstacleShape shape);
  // Local centre; box size (full extents) and capsule radius/height, all before scaling.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  bool Carving() const { return carving_; }
  void SetCarving(bool carving);
  float MoveThreshold() const { return moveThreshold_; }
  void SetMoveThreshold(float threshold) { moveThreshold_ = threshold; }
  // True while the cut in the mesh matches the current shape.
  bool CarveApplied() const { return appliedRef_ != 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshWorld;
  void MarkDirty() { dirty_ = true; }

  NavMeshWorld* world_ = nullptr;
  NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
  Vec3 center_{};
  Vec3 size_{1, 1, 1};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool carving_ = false;
  float moveThreshold_ = 0.1f;
  bool dirty_ = true;

  // What the mesh carries for this obstacle now.
  uint32_t appliedRef_ = 0;
  NavMeshObstacleShape appliedShape_ = NavMeshObstacleShape::Box;
  Vec3 appliedCenter_{};
  Vec3 appliedExtents_{};
  float appliedYaw_ = 0;
  // The size seen at the last update, and whether it changed then (a shape growing frame after
  // frame is cut again by the cell, not by the frame).
  Vec3 seenExtents_{};
  bool resizing_ = false;
  // Its cut matched its shape when transforms stood at this change count: until it or a parent
  // moves, or a setter marks it dirty, there is nothing to look at.
  bool settled_ = false;
  uint64_t settledAt_ = 0;
};

}  // namespace tw
