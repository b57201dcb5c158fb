/*
 * The agent's side of crowd movement: it holds the movement parameters and passes path requests to
 * the NavMeshWorld it binds in OnEnable. world_ is null before the first enable, so the methods
 * test it before use. Numeric setters that affect the crowd clamp the value, return if nothing
 * changed, then store it and push the parameters. Path queries ask the world each time, so no path
 * is cached here.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/navigation/NavMeshWorld.h"

namespace tw {

// The world's destructor clears both fields for agents still on its list, so such an agent can
// outlive the world without calling into it.
NavMeshAgent::~NavMeshAgent() {
  if (world_ && registered_) world_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
  world_ = &scene().System<NavMeshWorld>();
  world_->Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void NavMeshAgent::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  // crowdIndex_ is negative while the agent is outside the crowd, for example when it was enabled
  // before the mesh was built.
  if (!world_ || crowdIndex_ < 0) {
    LogWarning("SetDestination on '{}': the agent is not active on the navigation mesh", gameObject().Name());
    return false;
  }
  return world_->RequestPath(*this, target);
}

bool NavMeshAgent::HasPath() const { return world_ && world_->HasPath(*this); }
bool NavMeshAgent::PathPending() const { return world_ && world_->PathPending(*this); }
bool NavMeshAgent::PathPartial() const { return world_ && world_->PathPartial(*this); }

float NavMeshAgent::RemainingDistance() const {
  return world_ ? world_->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::RemainingDistanceExceeds(float distance) const {
  // Without a world this is false although RemainingDistance() gives infinity, so false alone does
  // not mean the agent is near its end.
  return world_ && world_->RemainingDistanceExceeds(*this, distance);
}

void NavMeshAgent::ResetPath() {
  if (world_) {
    world_->ClearPath(*this);
  } else {
    hasDestination_ = false;
  }
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!world_ || !registered_ || !world_->IsBuilt()) return false;
  NavMeshHit hit;
  // Sampled before leaving the crowd, so a position too far from the mesh leaves the agent and its
  // path untouched.
  if (!world_->SamplePosition(position, world_->Settings().agentPlacementDistance, hit)) return false;
  world_->Leave(*this);
  return world_->Join(*this, hit.position);
}

void NavMeshAgent::SetStopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  ParametersChanged();
}

// Setters leave the crowd alone when nothing changes: walkers set their speed every frame, and
// pushing parameters would undo the braking the crowd step applies.
void NavMeshAgent::SetSpeed(float speed) {
  // Clamped before the comparison, so SetSpeed(-1) on an agent already at 0 counts as no change.
  speed = std::max(speed, 0.0f);
  if (speed == speed_) return;
  speed_ = speed;
  ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  acceleration = std::max(acceleration, 0.0f);
  if (acceleration == acceleration_) return;
  acceleration_ = acceleration;
  ParametersChanged();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
  distance = std::max(distance, 0.0f);
  if (distance == stoppingDistance_) return;
  stoppingDistance_ = distance;
  arrived_ = false;  // judged again after the next move
  ParametersChanged();
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
  priority = std::clamp(priority, 0, 99);
  if (priority == avoidancePriority_) return;
  avoidancePriority_ = priority;
  ParametersChanged();
}

void NavMeshAgent::SetRadius(float radius) {
  radius = std::max(radius, 0.0f);
  if (radius == radius_) return;
  radius_ = radius;
  ParametersChanged();
}

void NavMeshAgent::SetHeight(float height) {
  // Keeps the height above zero: SetHeight(0) stores 0.01.
  height = std::max(height, 0.01f);
  if (height == height_) return;
  height_ = height;
  ParametersChanged();
}

void NavMeshAgent::SetObstacleAvoidance(bool avoid) {
  if (avoid == obstacleAvoidance_) return;
  obstacleAvoidance_ = avoid;
  ParametersChanged();
}

void NavMeshAgent::ParametersChanged() {
  if (world_) world_->PushParameters(*this);
}

void NavMeshAgent::HashState(StateHash& hash) const {
  // HasPath() and RemainingDistance() below are asked of the world, so the hash also depends on
  // the crowd's path state, not just on this object's fields.
  hash.Add(IsOnNavMesh()).Add(hasDestination_).Add(arrived_).Add(stopped_).Add(destination_).Add(velocity_);
  hash.Add(speed_).Add(stoppingDistance_).Add(avoidancePriority_).Add(HasPath()).Add(RemainingDistance());
}

}  // namespace tw
