#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tw {

class NavMeshWorld;

// A walker on the scene's navigation mesh, moved by the crowd after the frame's updates
// (NavMeshWorld::PostUpdate), which writes its position (at the mesh's height) and facing back
// to the transform.
//
// - SetDestination plans the whole path at once, so PathPending() is false right after it; it
//   reads true only while the crowd replans (a carved obstacle cut the path).
// - RemainingDistance() is measured along the path from the agent to its end; infinity when the
//   agent has no path. The agent brakes and stands once it is within StoppingDistance() of the end.
// - Detour has no avoidance priority: 0 (most important) .. 99 are mapped to how much the agent
//   holds its course and how hard it keeps clear of others, so lower numbers give way less.
//   Values are clamped to 0..99.
// - Disabling leaves the crowd (the object keeps its position, the path is dropped); enabling
//   joins again at the current position snapped to the mesh. Moving the transform of an agent
//   from outside teleports it there and plans its destination again.
class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  ~NavMeshAgent() override;

  // False, and the current path kept, when the agent is not on the mesh, the target cannot be
  // snapped to the mesh or no path leads towards it. A target in a part of the mesh that cannot
  // be reached gives a partial path to the nearest reachable point.
  bool SetDestination(Vec3 target);
  // The snapped target of the current path (the agent's position after ResetPath or Warp).
  Vec3 Destination() const { return destination_; }
  bool HasPath() const;
  bool PathPending() const;
  bool PathPartial() const;
  float RemainingDistance() const;
  // RemainingDistance() > distance, answered from the crowd's steering corners when they settle
  // it, which is far cheaper than measuring the whole path; near `distance` it measures. False
  // without a path.
  bool RemainingDistanceExceeds(float distance) const;
  Vec3 Velocity() const { return velocity_; }
  bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
  void ResetPath();
  // Moves the agent to the mesh point nearest `position` and drops its path. False (and nothing
  // changes) when the agent is disabled or no mesh point is close enough.
  bool Warp(Vec3 position);

  // Keeps the path but stands still (and resumes) without leaving the crowd.
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  void Stop() { SetStopped(true); }
  void Resume() { SetStopped(false); }

  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float AngularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance);
  int AvoidancePriority() const { return avoidancePriority_; }
  void SetAvoidancePriority(int priority);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }
  bool ObstacleAvoidance() const { return obstacleAvoidance_; }
  void SetObstacleAvoidance(bool avoid);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void HashState(StateHash& hash) const override;

 private:
  friend class NavMeshWorld;
  void ParametersChanged();

  NavMeshWorld* world_ = nullptr;
  int crowdIndex_ = -1;
  int crowdListIndex_ = -1;
  uint32_t joinAttemptVersion_ = 0;
  bool registered_ = false;
  bool hasDestination_ = false;
  bool arrived_ = false;
  bool stopped_ = false;
  bool placementWarned_ = false;
  Vec3 destination_{};
  Vec3 velocity_{};
  Vec3 lastPosition_{};
  // The facing last written: the way it pointed, its local rotation, and whether it got there.
  Vec3 facingDirection_{};
  Quat facingLocal_{};
  bool facingSettled_ = false;

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int avoidancePriority_ = 50;
  bool updateRotation_ = true;
  bool obstacleAvoidance_ = true;
};

}  // namespace tw
