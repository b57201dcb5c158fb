#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "sharks/SharkState.h"

namespace tw {

class Animator;
class Collider;
class GameObject;
class NPCController;
class NPCSharkController;
class Transform;

// A shark: patrols a loop of points in open water; sent after a swimmer it swims up to it,
// circles it while closing in and seizes it. The swimmer drowns from the attack meanwhile; the
// player saves it by getting it out of the water, and the shark then lets go and patrols again.
//
// A shark without patrol points is a setup error: it says so once, stays where it is and never
// attacks.
class SharkController : public Component {
 public:
  static constexpr float kArrivalDistance = 0.1f;
  static constexpr float kSpinStartTurnDegrees = 15;

  static inline StaticEvent<> OnNPCSavedFromShark;

  Event<Vec3> OnSharkAttackStart;
  Event<> OnSharkAttackEnd;
  Event<SharkState> OnSharkStateChanged;

  // Designer-set.
  Ref<Animator> animator;
  float swimToTargetTime = 5;
  float spinTime = 5;
  float startSpinRadius = 0;
  float endSpinRadius = 0;
  float sphereCastRadius = 0;
  float angleRotation = 0;
  float startHeight = -1.39f;
  float endApproachHeight = -1.5f;
  Ref<GameObject> eatNpcPos;
  std::vector<Ref<GameObject>> idleMovingPoints;
  float movingSpeed = 10;
  float searchTargetDelay = 0;
  bool debug = false;

  SharkState CurrentState() const { return currentState; }
  NPCSharkController* CurrentTarget() const { return currentTarget.Get(); }
  int CurrentMovingTargetID() const { return currentMovingTargetID; }
  bool HasPatrol() const { return !idleMovingPoints.empty(); }

  // Starts an attack on the swimmer (the manager calls it only on a free shark).
  void ChaseTargetNPC(NPCController* targetNPC);
  // Attacks the first idle swimmer in the water within sphereCastRadius, if any.
  void LookForTarget();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void HashState(StateHash& hash) const override;

 private:
  void SetState(SharkState state);
  bool StartAttack(NPCSharkController* target);
  Sequence Chase(Ref<NPCSharkController> target);
  void EatNPC();
  void OnDrowningStoppedDuringChase(NPCController* npc);
  void OnDrowningStoppedDuringEating(NPCController* npc);
  void ReleaseTarget();
  void LogDebug(const char* what) const;

  Ref<GameObject> parentSave;
  Ref<NPCSharkController> currentTarget;
  int currentMovingTargetID = 0;
  SequenceHandle chaseCor;
  SharkState currentState = SharkState::IdleMoving;
  Subscription drowningStopped_;
  std::vector<Collider*> overlaps_;
};

}  // namespace tw
