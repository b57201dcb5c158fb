#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildInput.h"

namespace tw {

class Scene;
class NavMeshAgent;
class NavMeshObstacle;

// The scene's navigation: a tiled Recast mesh kept in a Detour tile cache (so obstacles can carve
// it while the game runs), a query object, and a Detour crowd that moves every NavMeshAgent.
// Reached with scene.System<NavMeshWorld>(). Agents and obstacles register themselves while
// enabled; they may do so before the mesh is built and join once it is.
// The mesh build, the crowd and the obstacles each have their own source file
// (NavMeshWorldBuild.cpp, NavMeshWorldCrowd.cpp, NavMeshWorldObstacles.cpp).
class NavMeshWorld : public SceneSystem {
 public:
  explicit NavMeshWorld(Scene& scene);
  ~NavMeshWorld() override;
  NavMeshWorld(const NavMeshWorld&) = delete;
  NavMeshWorld& operator=(const NavMeshWorld&) = delete;

  // The current engine scene's world, or null when it has none.
  static NavMeshWorld* Current();

  // Replaces the mesh. Agents in the crowd rejoin at their positions without their paths;
  // carving obstacles cut the new mesh. False (and no mesh) on empty input or a failed build,
  // with an error line saying why.
  bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings = {});
  void Clear();
  bool IsBuilt() const;
  const NavMeshBuildSettings& Settings() const { return settings_; }
  // Grows with every build; agents use it to know when to try joining again.
  uint32_t MeshVersion() const { return meshVersion_; }
  int TileCount() const;
  int PolygonCount() const;

  bool SamplePosition(Vec3 source, float maxDistance, NavMeshHit& hit) const;

  // The true height of the walked surface at (x, z). Tiled meshes only approximate the ground's
  // height (by up to a few tenths on slopes); with this set, agents stand and mesh points are
  // reported on the real surface instead.
  void SetSurfaceHeight(std::function<float(float x, float z)> height) { surfaceHeight_ = std::move(height); }
  Vec3 OnSurface(Vec3 p) const {
    if (surfaceHeight_) p.y = surfaceHeight_(p.x, p.z);
    return p;
  }
  // Length of the shortest path between two mesh points (each snapped within
  // destinationSnapDistance); negative when there is none.
  float PathLength(Vec3 from, Vec3 to) const;

  int AgentCount() const { return static_cast<int>(inCrowd_.size()); }
  // Agents the crowd has room for. It starts at the build settings' maxAgents (or what
  // ReserveAgents asked for) and doubles whenever an agent finds it full.
  int CrowdCapacity() const { return crowdCapacity_; }
  // Makes room for `count` agents at once, so that a scene that knows its walkers grows once.
  void ReserveAgents(int count);

  // Diagnostics for benchmarks: the wall time spent inside the crowd's own step, summed while
  // measuring is on. Nothing in the game reads it.
  void SetCrowdTiming(bool on) { crowdTiming_ = on; }
  double CrowdSeconds() const { return crowdSeconds_; }
  // False while obstacle changes are waiting to be cut into the mesh.
  bool ObstaclesUpToDate() const;

  // Carves changed obstacles, moves the crowd, writes positions back.
  void PostUpdate(float dt) override;
  void OnSceneCleared() override;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  struct Impl;

  // Agents.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool Join(NavMeshAgent& agent, Vec3 position);
  void Leave(NavMeshAgent& agent);
  void PushParameters(NavMeshAgent& agent);
  bool RequestPath(NavMeshAgent& agent, Vec3 target);
  void ClearPath(NavMeshAgent& agent);
  bool HasPath(const NavMeshAgent& agent) const;
  bool PathPending(const NavMeshAgent& agent) const;
  bool PathPartial(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;
  // Distance to the path's end from the crowd's steering corners; exact when the end is among
  // them, otherwise a lower bound (and `exact` false).
  float QuickRemaining(const NavMeshAgent& agent, bool& exact) const;
  bool RemainingDistanceExceeds(const NavMeshAgent& agent, float distance) const;
  // The query and the crowd on a freshly built mesh; false (with an error line) when they fail.
  bool CreateCrowd();
  // A fresh crowd of `capacity` slots with our avoidance set-up; false when Detour refuses.
  bool MakeCrowd(int capacity);
  // Moves every agent, with its path and motion, into a crowd of `capacity` slots.
  bool GrowCrowd(int capacity);
  // Agents not in the crowd try to join once per mesh version.
  void JoinWaitingAgents();
  void FollowMovedAgents();
  void StepCrowd(float dt);

  // Obstacles.
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);
  void UpdateObstacles();
  void FlushTileCache();

  void ReleaseMesh();

  Scene& scene_;
  NavMeshBuildSettings settings_;
  std::function<float(float, float)> surfaceHeight_;
  std::unique_ptr<Impl> impl_;
  std::vector<NavMeshAgent*> agents_;      // every enabled agent
  std::vector<NavMeshAgent*> crowdSlots_;  // by crowd index
  std::vector<NavMeshAgent*> inCrowd_;     // the agents in the crowd, each at its crowdListIndex_
  std::vector<NavMeshAgent*> moved_;       // scratch: agents moved from outside this frame
  std::vector<NavMeshObstacle*> obstacles_;
  std::vector<uint32_t> pendingRemovals_;
  int crowdCapacity_ = 0;
  int reservedAgents_ = 0;
  bool crowdTiming_ = false;
  double crowdSeconds_ = 0;
  uint32_t meshVersion_ = 0;
  bool obstaclesDirty_ = false;
};

}  // namespace tw
