#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/navigation/detail/NavMeshWorldImpl.h"

// NavMeshWorld's crowd: agents join and leave the Detour crowd, get their paths, and are moved
// by it every frame, stopping within their stopping distance.

namespace tw {

using namespace navigation_detail;

namespace {

constexpr int kPriorityBands = 4;
constexpr int kQueryNodes = 4096;
// An agent closer than this to its path's end counts as there, even with no stopping distance:
// Detour's own slow-down near the goal would otherwise creep on for a long time.
constexpr float kArrivalEpsilon = 0.05f;
// An agent that stood at its goal walks again when pushed this much beyond its stopping distance.
constexpr float kArrivalHysteresis = 0.5f;
// Moving an agent's transform by more than this from outside teleports it.
constexpr float kExternalMoveSqr = 1e-4f;

dtCrowdAgentParams MakeParams(const NavMeshAgent& agent, bool halted) {
  dtCrowdAgentParams p{};
  p.radius = agent.Radius();
  p.height = agent.Height();
  p.maxAcceleration = agent.Acceleration();
  p.maxSpeed = halted ? 0.0f : agent.Speed();
  p.collisionQueryRange = std::max(agent.Radius() * 12.0f, 1.0f);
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
  const int index = m.crowd->addAgent(snapped, &params);
  if (index < 0) {
    if (!agent.placementWarned_) {
      agent.placementWarned_ = true;
      LogWarning("NavMeshAgent on '{}' found the crowd full ({} agents)", agent.gameObject().Name(),
                 settings_.maxAgents);
    }
    return false;
  }
  agent.placementWarned_ = false;
  agent.crowdIndex_ = index;
  crowdSlots_[static_cast<size_t>(index)] = &agent;
  ++crowdCount_;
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
  --crowdCount_;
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

// The query object and the crowd that plans with it, on the freshly built mesh.
bool NavMeshWorld::CreateCrowd() {
  Impl& m = *impl_;
  const NavMeshBuildSettings& s = settings_;
  m.query = dtAllocNavMeshQuery();
  m.crowd = dtAllocCrowd();
  if (!m.query || dtStatusFailed(m.query->init(m.navMesh, kQueryNodes)) || !m.crowd ||
      !m.crowd->init(s.maxAgents, s.maxAgentRadius, m.navMesh)) {
    LogError("Navigation build: could not set up the crowd");
    return false;
  }
  // One avoidance set-up per priority band: the more important the band, the more an agent holds
  // to its own course instead of swerving for others.
  for (int band = 0; band < kPriorityBands; ++band) {
    dtObstacleAvoidanceParams p = *m.crowd->getObstacleAvoidanceParams(0);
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
    m.crowd->setObstacleAvoidanceParams(band, &p);
  }
  crowdSlots_.assign(static_cast<size_t>(s.maxAgents), nullptr);
  crowdCount_ = 0;
  return true;
}

void NavMeshWorld::JoinWaitingAgents() {
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent* a = agents_[i];
    if (a->crowdIndex_ < 0 && a->joinAttemptVersion_ != meshVersion_) {
      a->joinAttemptVersion_ = meshVersion_;
      Join(*a, a->transform().Position());
    }
  }
}

// Someone else moved an agent's transform: it jumps there and keeps its destination.
void NavMeshWorld::FollowMovedAgents() {
  for (size_t i = 0; i < crowdSlots_.size(); ++i) {
    NavMeshAgent* a = crowdSlots_[i];
    if (!a) continue;
    const Vec3 now = a->transform().Position();
    if ((now - a->lastPosition_).SqrMagnitude() <= kExternalMoveSqr) continue;
    const bool hadPath = a->hasDestination_;
    const Vec3 destination = a->destination_;
    Leave(*a);
    if (Join(*a, now) && hadPath) RequestPath(*a, destination);
  }
}

// Moves the crowd a frame on and writes its positions back to the agents.
void NavMeshWorld::StepCrowd(float dt) {
  Impl& m = *impl_;
  m.crowd->update(dt, nullptr);

  for (size_t i = 0; i < crowdSlots_.size(); ++i) {
    NavMeshAgent* a = crowdSlots_[i];
    if (!a) continue;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(static_cast<int>(i));
    const Vec3 position = OnSurface(FromArray(ag->npos));
    Transform& t = a->transform();
    t.SetPosition(position);
    a->lastPosition_ = position;
    a->velocity_ = FromArray(ag->vel);
    if (a->updateRotation_) {
      const Vec3 flat{a->velocity_.x, 0, a->velocity_.z};
      if (flat.SqrMagnitude() > 0.01f)
        t.SetRotation(Quat::RotateTowards(t.Rotation(), Quat::LookRotation(flat), a->angularSpeed_ * dt));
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
