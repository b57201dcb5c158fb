/*
 * Sends an NPC back and forth between water and ground areas and runs its drowning timer. Each
 * Update refreshes the footing, derives and announces the state, then advances the timer that
 * belongs to that state. Callers change the flags isDrowning and isDrowned; the published state
 * and its events follow at the next UpdateState. Trips choose a destination and also draw how long
 * the NPC rests before the following trip.
 */
#include "population/NPCController.h"

#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "core/ListsExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/random/Random.h"

namespace tw {

const NPCParameters_Data& NPCController::NpcData() const {
  // Static, so the returned reference stays valid when no parameters are set.
  static const NPCParameters_Data fallback;
  return npcData ? *npcData : fallback;
}

NavMeshAgent* NPCController::Agent() const { return navMeshAgent.Get(); }

NPCState NPCController::DeriveState(bool drowned, bool drowning, bool hasPath, float remainingDistance,
                                    float stoppingDistance) {
  // With a stopping distance of 0.5 the limit is 2: a path with 2 left counts as arrived, one with
  // 2.1 left as moving.
  return DeriveState(drowned, drowning, hasPath && remainingDistance > stoppingDistance + kArrivalSlack);
}

NPCState NPCController::DeriveState(bool drowned, bool drowning, bool moreThanArrivalLeft) {
  if (drowned) return NPCState::Drowned;
  if (drowning) return NPCState::Drowning;
  if (moreThanArrivalLeft) return NPCState::Moving;
  return NPCState::Idle;
}

void NPCController::Awake() {
  if (!mapManager) mapManager = scene().FindObjectOfType<MapManager>();
  if (!navMeshAgent) navMeshAgent = gameObject().GetComponent<NavMeshAgent>();
  if (!npcData) LogError("NPCController on '{}' has no NPC parameters; using zeros", gameObject().Name());
  if (!navMeshAgent) LogError("NPCController on '{}' has no navigation agent", gameObject().Name());
  // Raised last, so listeners find the map manager and the agent already looked up.
  OnAnyNPCAwake.Raise(this);
}

void NPCController::OnDestroy() { OnAnyNPCDestroyed.Raise(this); }

void NPCController::OnEnable() {
  if (NavMeshAgent* agent = Agent()) agent->SetEnabled(true);
}

void NPCController::OnDisable() {
  if (NavMeshAgent* agent = Agent()) agent->SetEnabled(false);
}

void NPCController::Start() {
  elapsedTimeSinceDrowningStart = 0;
  if (NavMeshAgent* agent = Agent()) agent->SetStoppingDistance(NpcData().stoppingDistance);
  previousState = NPCState::Idle;
  // A swimmer may be set drowning before its Start runs. A trip would switch the agent back on,
  // which StartDrowning has switched off.
  if (isDrowning) return;
  // NPCs placed in the scene have not been checked yet; the first trip leads to the other side.
  CheckGroundWater();
  if (onGround) {
    GoToRandomWaterArea();
  } else {
    GoToRandomGroundArea();
  }
}

void NPCController::Update() {
  const float dt = Time::Get().DeltaTime();
  // The footing comes before the state, because listeners such as NPCManager read onGround while
  // they handle the state event.
  CheckGroundWater();
  UpdateState();
  const NPCParameters_Data& data = NpcData();
  if (npcCurrentState == NPCState::Drowning) {
    elapsedTimeSinceDrowningStart += dt;
    if (elapsedTimeSinceDrowningStart >= data.drowningTime) {
      // Only the flags change here; the Drowned state is derived and announced in the next frame's
      // UpdateState.
      isDrowning = false;
      isDrowned = true;
    }
  } else if (npcCurrentState == NPCState::Idle) {
    elapsedTimeSinceIdleStart += dt;
    // Trip resets this timer and draws a new nextIdleTime even when it fails, so a failed trip is
    // followed by a full rest rather than a retry each frame.
    if (elapsedTimeSinceIdleStart >= nextIdleTime) {
      if (onGround) {
        GoToRandomWaterArea();
      } else {
        GoToRandomGroundArea();
      }
    }
  }
  NavMeshAgent* agent = Agent();
  currentSpeed = agent ? agent->Velocity().Magnitude() : 0.0f;
  if (attackedByShark) beforeEatTimer += dt;
}

void NPCController::UpdateState() {
  NavMeshAgent* agent = Agent();
  // Only whether more than the arrival distance is left matters here, which the agent answers
  // without measuring the whole path.
  const bool moreThanArrivalLeft =
      agent && agent->HasPath() && agent->RemainingDistanceExceeds(NpcData().stoppingDistance + kArrivalSlack);
  const NPCState state = DeriveState(isDrowned, isDrowning, moreThanArrivalLeft);
  // Stored before the events, so a listener that asks the controller sees the new state. A flag
  // that a listener changes is picked up at the next UpdateState.
  npcCurrentState = state;
  if (state != previousState) {
    OnThisNPCStateChanged.Raise(state);
    OnAnyNPCStateChanged.Raise(this, state);
    previousState = state;
  }
}

void NPCController::CheckGroundWater() {
  onGround = transform().Position().y >= inWaterDepth;
  if (NavMeshAgent* agent = Agent()) {
    const NPCParameters_Data& data = NpcData();
    agent->SetSpeed(onGround ? data.groundSpeed : data.waterSpeed);
  }
}

void NPCController::StartDrowning(DrowingSource source) {
  if (onGround) {
    LogWarning("Can't drown on the ground");
    return;
  }
  _source = source;
  // The agent stays off until a destination is tried or the component is enabled again.
  if (NavMeshAgent* agent = Agent()) agent->SetEnabled(false);
  elapsedTimeSinceDrowningStart = 0;
  isDrowning = true;
  OnAnyNPCStartedDrowning.Raise();
}

// Clears both flags, so it ends a drowning as well as a drowned state. The source is kept, so
// MoneyComponentNPC can still read what caused the drowning. The agent is not switched on here;
// the next trip does that.
void NPCController::StopDrowning() {
  elapsedTimeSinceDrowningStart = 0;
  isDrowning = false;
  isDrowned = false;
  OnAnyNPCDrowningStopped.Raise(this);
}

void NPCController::Drown() {
  isDrowning = false;
  isDrowned = true;
}

void NPCController::SharkAttackEvent() { OnNPCTargetReadyForSharks.Raise(this); }

void NPCController::GoToRandomWaterArea() { Trip(Side::Water); }

void NPCController::GoToRandomGroundArea() { Trip(Side::Ground); }

void NPCController::GoToDestination() {
  if (!TryDestination()) Trip(onGround ? Side::Water : Side::Ground);
}

void NPCController::SetAgentPriority(int priority) {
  if (NavMeshAgent* agent = Agent()) agent->SetAvoidancePriority(priority);
}

bool NPCController::TryDestination() {
  NavMeshAgent* agent = Agent();
  if (!agent) return false;
  // StartDrowning leaves the agent disabled, so it is switched on before it is asked to take a
  // destination.
  agent->SetEnabled(true);
  return agent->SetDestination(destination);
}

// Draws a random open area, a random spot in it and the nearest mesh point, up to kTripAttempts
// times. A missing map or an empty area list ends the search at once, while a vanished area or a
// spot too far from the mesh just costs one attempt.
bool NPCController::Trip(Side side) {
  // A redirect after a refusal runs inside this trip, so the rest drawn stays the one of the side
  // that was asked for.
  const Side requested = side;
  elapsedTimeSinceIdleStart = 0;
  if (!mapManager) mapManager = scene().FindObjectOfType<MapManager>();
  bool accepted = false;
  for (int attempt = 0; attempt < kTripAttempts && !accepted; ++attempt) {
    MapManager* map = mapManager.Get();
    if (!map) break;
    // Open areas only, on both sides: nobody wanders into a zone still fenced off.
    const MapManager::AreaList& areas = side == Side::Water ? map->OpenWaterAreasList() : map->OpenGroundAreasList();
    if (areas.empty()) break;
    MapArea* area = ListsExtensions::GetRandom(areas).Get();
    if (!area) continue;
    NavMeshHit hit;
    const float radius = side == Side::Water ? kWaterSnapRadius : kGroundSnapRadius;
    if (!NavMesh::SamplePosition(area->GetRandomPositionInsideArea(), radius, hit)) continue;
    destination = hit.position;
    accepted = TryDestination();
    // A refused destination sends the NPC to the other side of where it stands.
    if (!accepted) side = onGround ? Side::Water : Side::Ground;
  }
  const NPCParameters_Data& data = NpcData();
  Random& random = Random::Get();
  // Drawn for failed trips too, since Update waits this long before it tries again.
  nextIdleTime = requested == Side::Water ? random.Range(data.minIdleTimeInWater, data.maxIdleTimeInWater)
                                          : random.Range(data.minIdleTimeOnGround, data.maxIdleTimeOnGround);
  if (!accepted) {
    LogWarning("NPC '{}' found no destination {}; resting where it is", gameObject().Name(),
               side == Side::Water ? "in the water" : "on the ground");
    // Drops the old path; with no path left the NPC derives as idle, and its rest can run out.
    if (NavMeshAgent* agent = Agent()) agent->ResetPath();
  }
  return accepted;
}

void NPCController::HashState(StateHash& hash) const {
  hash.Add(npcCurrentState).Add(previousState).Add(currentSpeed).Add(onGround).Add(isDrowning).Add(isDrowned);
  hash.Add(elapsedTimeSinceDrowningStart).Add(elapsedTimeSinceIdleStart).Add(nextIdleTime);
  hash.Add(attackedByShark).Add(_source).Add(beforeEatTimer).Add(_timeBeforeSharkEat).Add(destination);
}

}  // namespace tw
