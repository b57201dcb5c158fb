#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "population/NPCParameters_Data.h"
#include "population/NPCState.h"

namespace tw {

class MapManager;
class NavMeshAgent;
class NPCSharkController;

// A holiday-maker: walks its navigation agent between the beach and the sea, idles at each end,
// knows whether it stands on the ground or in the water, and carries the drowning life cycle.
// Each frame it derives one NPCState and announces every change.
//
// Trips are bounded: when no open area is listed, no mesh point lies near the picked spot or the
// agent refuses the destination, a few other spots are tried; then the NPC warns, rests where it
// is, and tries again when its next idle time is up.
class NPCController : public Component {
 public:
  enum class DrowingSource : int32_t { Default = 0, Shark = 1 };

  static constexpr int kTripAttempts = 8;
  static constexpr float kWaterSnapRadius = 4.0f;
  static constexpr float kGroundSnapRadius = 2.0f;
  // Beyond the stopping distance, how much path may be left for the NPC to count as arrived.
  static constexpr float kArrivalSlack = 1.5f;

  // (the NPC, its new state), after the NPC's own OnThisNPCStateChanged.
  static inline StaticEvent<NPCController*, NPCState> OnAnyNPCStateChanged;
  static inline StaticEvent<> OnAnyNPCStartedDrowning;
  static inline StaticEvent<NPCController*> OnAnyNPCDrowningStopped;
  static inline StaticEvent<NPCController*> OnNPCTargetReadyForSharks;
  // Every holiday-maker as it comes to life (Awake) and as it goes (OnDestroy), so an observer
  // can keep its own roll of the beach without searching the scene.
  static inline StaticEvent<NPCController*> OnAnyNPCAwake;
  static inline StaticEvent<NPCController*> OnAnyNPCDestroyed;

  Event<NPCState> OnThisNPCStateChanged;

  // Designer-set.
  std::shared_ptr<const NPCParameters_Data> npcData;
  Ref<NavMeshAgent> navMeshAgent;  // found on the same object when not set
  Ref<NPCSharkController> npcSharkController;
  float inWaterDepth = 1;  // world height at or above which the NPC stands on the ground

  // State, read (and in places written) by the rest of the game.
  NPCState npcCurrentState = NPCState::Idle;
  float currentSpeed = 0;
  bool onGround = true;
  bool isDrowning = false;
  bool isDrowned = false;
  float elapsedTimeSinceDrowningStart = 0;
  float elapsedTimeSinceIdleStart = 0;
  float nextIdleTime = 0;
  bool attackedByShark = false;
  DrowingSource _source = DrowingSource::Default;
  float beforeEatTimer = 0;
  float _timeBeforeSharkEat = 0;
  Vec3 destination{};
  Ref<MapManager> mapManager;
  NPCState previousState = NPCState::Idle;

  NPCState NpcCurrentState() const { return npcCurrentState; }
  DrowingSource Source() const { return _source; }
  const NPCParameters_Data& NpcData() const;
  NavMeshAgent* Agent() const;
  NPCSharkController* NpcSharkController() const { return npcSharkController.Get(); }
  bool AttackedByShark() const { return attackedByShark; }
  void SetAttackedByShark(bool attacked) { attackedByShark = attacked; }
  float TimeBeforeSharkEat() const { return _timeBeforeSharkEat; }
  // Also restarts beforeEatTimer.
  void SetTimeBeforeSharkEat(float seconds) {
    _timeBeforeSharkEat = seconds;
    beforeEatTimer = 0;
  }

  // Ground or water, from the NPC's height; sets the agent's speed to match.
  void CheckGroundWater();
  // Warns "Can't drown on the ground" (and does nothing else) on the ground.
  void StartDrowning(DrowingSource source);
  void StopDrowning();
  void Drown();
  void SharkAttackEvent();
  void GoToRandomWaterArea();
  void GoToRandomGroundArea();
  // Walks to `destination`; a refusal starts a trip to the other side instead.
  void GoToDestination();
  void SetAgentPriority(int priority);

  // The state the NPC publishes for these facts, in order of precedence: drowned, drowning,
  // moving (a path with more than stoppingDistance + 1.5 left), idle.
  static NPCState DeriveState(bool drowned, bool drowning, bool hasPath, float remainingDistance,
                              float stoppingDistance);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void HashState(StateHash& hash) const override;

 private:
  enum class Side { Water, Ground };
  // DeriveState with the distance test already made.
  static NPCState DeriveState(bool drowned, bool drowning, bool moreThanArrivalLeft);
  void UpdateState();
  // A trip to a random area of the side; true once the agent accepted a destination.
  bool Trip(Side side);
  bool TryDestination();
};

}  // namespace tw
