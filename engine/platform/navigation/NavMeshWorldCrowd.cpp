#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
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
// The longest corridor a crowd agent takes: its buffer holds 256 polygons (DetourCrowd's fixed
// path result size) and the corridor asks for fewer than that.
constexpr int kCrowdPathPolys = 255;
constexpr int kQueryNodes = 4096;
// An agent closer than this to its path's end counts as there, even with no stopping distance:
// Detour's own slow-down near the goal would otherwise creep on for a long time.
constexpr float kArrivalEpsilon = 0.05f;
// An agent that stood at its goal walks again when pushed this much beyond its stopping distance.
constexpr float kArrivalHysteresis = 0.5f;
// Walking directions closer than this (cosine of about half a degree) need no new turn.
constexpr float kSameFacing = 0.99996f;
// Moving an agent's transform by more than this from outside teleports it.
constexpr float kExternalMoveSqr = 1e-4f;

dtCrowdAgentParams MakeParams(const NavMeshAgent& agent, bool halted) {
  dtCrowdAgentParams p{};
  p.radius = agent.Radius();
  p.height = agent.Height();
  p.maxAcceleration = agent.Acceleration();
  p.maxSpeed = halted ? 0.0f : agent.Speed();
  // Neighbours and walls within eight radii are steered around: for walkers at a stroll that is
  // a second or more ahead, and on a crowded beach it keeps each agent's list of neighbours to the
  // ones that matter (twelve radii, Detour's usual, cost a fifth more there and changed nothing
  // a player would see). The corridor is straightened by sight over thirty radii.
  p.collisionQueryRange = std::max(agent.Radius() * 8.0f, 1.0f);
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
  int index = m.crowd->addAgent(snapped, &params);
  if (index < 0 && static_cast<int>(inCrowd_.size()) >= crowdCapacity_ && GrowCrowd(crowdCapacity_ * 2))
    index = m.crowd->addAgent(snapped, &params);
  if (index < 0) {
    if (!agent.placementWarned_) {
      agent.placementWarned_ = true;
      LogWarning("NavMeshAgent on '{}' found the crowd full ({} agents)", agent.gameObject().Name(), crowdCapacity_);
    }
    return false;
  }
  agent.placementWarned_ = false;
  agent.crowdIndex_ = index;
  crowdSlots_[static_cast<size_t>(index)] = &agent;
  agent.crowdListIndex_ = static_cast<int>(inCrowd_.size());
  inCrowd_.push_back(&agent);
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
  // Out of the live list by moving the last one into its place.
  const size_t at = static_cast<size_t>(agent.crowdListIndex_);
  inCrowd_[at] = inCrowd_.back();
  inCrowd_[at]->crowdListIndex_ = static_cast<int>(at);
  inCrowd_.pop_back();
  agent.crowdListIndex_ = -1;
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
  // An agent's corridor holds at most kCrowdPathPolys polygons (Detour does not check): a longer
  // path is walked as a partial one to the last polygon that fits.
  n = std::min(n, kCrowdPathPolys);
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

bool NavMeshWorld::RemainingDistanceExceeds(const NavMeshAgent& agent, float distance) const {
  if (!HasPath(agent)) return false;
  // The corners are from the last crowd step, so the agent may have moved a step's length since;
  // only an answer this far from `distance` is taken from them.
  constexpr float kCornerMargin = 0.25f;
  bool exact = false;
  const float quick = QuickRemaining(agent, exact);
  const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
  // No corners yet (a path set since the last step) settle only a path within one polygon.
  if (ag->ncorners == 0 && ag->corridor.getPathCount() > 1) exact = false;
  if (quick > distance + kCornerMargin) return true;  // the corners are a lower bound
  if (exact && quick < distance - kCornerMargin) return false;
  return RemainingDistance(agent) > distance;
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
  m.query = dtAllocNavMeshQuery();
  if (!m.query || dtStatusFailed(m.query->init(m.navMesh, kQueryNodes)) ||
      !MakeCrowd(std::max({settings_.maxAgents, reservedAgents_, static_cast<int>(agents_.size())}))) {
    LogError("Navigation build: could not set up the crowd");
    return false;
  }
  return true;
}

bool NavMeshWorld::MakeCrowd(int capacity) {
  Impl& m = *impl_;
  dtCrowd* crowd = dtAllocCrowd();
  if (!crowd || !crowd->init(capacity, settings_.maxAgentRadius, m.navMesh)) {
    dtFreeCrowd(crowd);
    return false;
  }
  // One avoidance set-up per priority band: the more important the band, the more an agent holds
  // to its own course instead of swerving for others.
  for (int band = 0; band < kPriorityBands; ++band) {
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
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
    crowd->setObstacleAvoidanceParams(band, &p);
  }
  if (m.crowd) dtFreeCrowd(m.crowd);
  m.crowd = crowd;
  crowdCapacity_ = capacity;
  crowdSlots_.assign(static_cast<size_t>(capacity), nullptr);
  return true;
}

bool NavMeshWorld::GrowCrowd(int capacity) {
  Impl& m = *impl_;
  dtCrowd* old = m.crowd;
  if (!old || capacity <= crowdCapacity_) return false;
  m.crowd = nullptr;  // kept alive by `old` while its agents move over
  if (!MakeCrowd(capacity)) {
    m.crowd = old;
    return false;
  }
  LogInfo("Navigation: the crowd grows to {} agents", capacity);
  for (NavMeshAgent* a : inCrowd_) {
    const dtCrowdAgent* from = old->getAgent(a->crowdIndex_);
    const int index = m.crowd->addAgent(from->npos, &from->params);
    dtCrowdAgent* to = m.crowd->getEditableAgent(index);
    // Everything the agent was doing comes along: its corridor, target, motion and corners.
    if (from->corridor.getPathCount() > 0)
      to->corridor.setCorridor(from->corridor.getTarget(), from->corridor.getPath(), from->corridor.getPathCount());
    to->partial = from->partial;
    to->targetRef = from->targetRef;
    dtVcopy(to->targetPos, from->targetPos);
    to->targetReplan = from->targetReplan;
    to->targetReplanTime = from->targetReplanTime;
    to->topologyOptTime = from->topologyOptTime;
    to->desiredSpeed = from->desiredSpeed;
    dtVcopy(to->vel, from->vel);
    dtVcopy(to->dvel, from->dvel);
    dtVcopy(to->nvel, from->nvel);
    to->ncorners = from->ncorners;
    std::copy_n(from->cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, to->cornerVerts);
    std::copy_n(from->cornerFlags, DT_CROWDAGENT_MAX_CORNERS, to->cornerFlags);
    std::copy_n(from->cornerPolys, DT_CROWDAGENT_MAX_CORNERS, to->cornerPolys);
    const unsigned char state = from->targetState;
    if (state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ||
        state == DT_CROWDAGENT_TARGET_REQUESTING) {
      // The old crowd's path queue goes with it: ask again.
      m.crowd->requestMoveTarget(index, from->targetRef, from->targetPos);
    } else {
      to->targetState = state;
    }
    a->crowdIndex_ = index;
    crowdSlots_[static_cast<size_t>(index)] = a;
  }
  dtFreeCrowd(old);
  return true;
}

void NavMeshWorld::ReserveAgents(int count) {
  reservedAgents_ = std::max(reservedAgents_, count);
  if (impl_->crowd && count > crowdCapacity_) GrowCrowd(count);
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
  moved_.clear();
  for (NavMeshAgent* a : inCrowd_)
    if ((a->transform().Position() - a->lastPosition_).SqrMagnitude() > kExternalMoveSqr) moved_.push_back(a);
  for (NavMeshAgent* a : moved_) {
    const Vec3 now = a->transform().Position();
    const bool hadPath = a->hasDestination_;
    const Vec3 destination = a->destination_;
    Leave(*a);
    if (Join(*a, now) && hadPath) RequestPath(*a, destination);
  }
}

// Moves the crowd a frame on and writes its positions back to the agents.
void NavMeshWorld::StepCrowd(float dt) {
  Impl& m = *impl_;
  if (crowdTiming_) {
    const auto start = std::chrono::steady_clock::now();
    m.crowd->update(dt, nullptr);
    crowdSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } else {
    m.crowd->update(dt, nullptr);
  }

  for (NavMeshAgent* a : inCrowd_) {
    dtCrowdAgent* ag = m.crowd->getEditableAgent(a->crowdIndex_);
    const Vec3 position = OnSurface(FromArray(ag->npos));
    Transform& t = a->transform();
    t.SetPosition(position);
    a->lastPosition_ = position;
    a->velocity_ = FromArray(ag->vel);
    if (a->updateRotation_) {
      const Vec3 flat{a->velocity_.x, 0, a->velocity_.z};
      if (flat.SqrMagnitude() > 0.01f) {
        // A walker that already faces (within a hair) the way it goes, and that nobody turned since,
        // needs no turn: most walkers on most frames.
        const Vec3 direction = flat.Normalized();
        if (!a->facingSettled_ || Vec3::Dot(direction, a->facingDirection_) < kSameFacing ||
            !(t.LocalRotation() == a->facingLocal_)) {
          const Quat target = Quat::LookRotation(flat);
          const Quat now = t.Rotation();
          const float maxDegrees = a->angularSpeed_ * dt;
          a->facingSettled_ = Quat::Angle(now, target) <= maxDegrees;
          t.SetRotation(a->facingSettled_ ? target : Quat::RotateTowards(now, target, maxDegrees));
          a->facingDirection_ = direction;
          a->facingLocal_ = t.LocalRotation();
        }
      }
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
