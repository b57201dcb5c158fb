/*
 * Keeps one agent's movement settings and forwards its path requests to the scene's NavMeshWorld.
 * OnEnable finds the world and registers; until then path queries return defaults and setters only
 * store their values. Afterwards ParametersChanged pushes a setting to the world.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/navigation/NavMeshWorld.h"

namespace tw {

NavMeshAgent::~NavMeshAgent() {
  // Checks registered_ as well, so an agent already unregistered does not touch the world from its
  // destructor.
  if (world_ && registered_) world_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
  world_ = &scene().System<NavMeshWorld>();
  world_->Register(*this);
}

void NavMeshAgent::OnDisable() {
  // world_ is kept, so calls made while disabled still reach the world.
  if (world_) world_->Unregister(*this);
}

void NavMeshAgent::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  // A negative crowdIndex_ means the agent has no place in the crowd, so the request is refused
  // with a warning.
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
  // Without a world the distance is infinite, so a check for being close enough cannot mistake
  // this for arrival.
  return world_ ? world_->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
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
  // The point is sampled before leaving, so a target with no mesh within the placement distance
  // returns false and the agent stays where it was. On success it joins at the sampled point,
  // which may differ from the one asked for.
  if (!world_->SamplePosition(position, world_->Settings().agentPlacementDistance, hit)) return false;
  world_->Leave(*this);
  return world_->Join(*this, hit.position);
}

void NavMeshAgent::SetStopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  ParametersChanged();
}

void NavMeshAgent::SetSpeed(float speed) {
  speed_ = std::max(speed, 0.0f);
  ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  acceleration_ = std::max(acceleration, 0.0f);
  ParametersChanged();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
  stoppingDistance_ = std::max(distance, 0.0f);
  arrived_ = false;  // judged again after the next move
  ParametersChanged();
}

void NavMeshAgent::SetAvoidancePriority(int priority) {
  // Out-of-range values are clamped, not refused: 150 becomes 99 and -5 becomes 0.
  avoidancePriority_ = std::clamp(priority, 0, 99);
  ParametersChanged();
}

void NavMeshAgent::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ParametersChanged();
}

void NavMeshAgent::SetHeight(float height) {
  // The floor is 0.01 and not zero, so the height stays positive.
  height_ = std::max(height, 0.01f);
  ParametersChanged();
}

void NavMeshAgent::SetObstacleAvoidance(bool avoid) {
  obstacleAvoidance_ = avoid;
  ParametersChanged();
}

void NavMeshAgent::ParametersChanged() {
  if (world_) world_->PushParameters(*this);
}

}  // namespace tw
