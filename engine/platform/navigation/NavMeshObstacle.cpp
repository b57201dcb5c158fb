/*
 * Holds an obstacle's shape and registers it with the scene's NavMeshWorld while enabled. Setters
 * only store the value and set dirty_, leaving the mesh alone until the world's frame step, so
 * several changes in one frame are picked up together.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshWorld.h"

namespace tw {

NavMeshObstacle::~NavMeshObstacle() {
  if (world_) world_->Unregister(*this);
}

void NavMeshObstacle::OnEnable() {
  world_ = &scene().System<NavMeshWorld>();
  world_->Register(*this);
}

void NavMeshObstacle::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
  shape_ = shape;
  // There is no equality test, so setting the same shape again still marks the obstacle dirty.
  MarkDirty();
}

void NavMeshObstacle::SetCenter(Vec3 center) {
  center_ = center;
  MarkDirty();
}

void NavMeshObstacle::SetSize(Vec3 size) {
  size_ = size;
  MarkDirty();
}

void NavMeshObstacle::SetRadius(float radius) {
  radius_ = radius;
  MarkDirty();
}

void NavMeshObstacle::SetHeight(float height) {
  height_ = height;
  MarkDirty();
}

void NavMeshObstacle::SetCarving(bool carving) {
  carving_ = carving;
  MarkDirty();
}

}  // namespace tw
