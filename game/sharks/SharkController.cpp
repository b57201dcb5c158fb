/*
 * Moves a shark between patrol, chase and eating. Update walks the patrol loop while the state is
 * IdleMoving; an attack enters through StartAttack, whose Chase sequence swims up, circles and
 * then calls EatNPC. NPCController's static drowning-stopped event is the way out: one handler
 * breaks off a chase, another lets go of a seized swimmer. Both handlers share drowningStopped_,
 * so one of them listens at a time, and currentTarget tells them whether the event concerns this
 * shark.
 */
#include "sharks/SharkController.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/presentation/Animator.h"
#include "population/NPCController.h"
#include "sharks/NPCSharkController.h"

namespace tw {

namespace {
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Direction in the water plane, height ignored. Points closer than 1e-5 give zero instead of a
// division by almost nothing.
Vec3 FlatDirection(Vec3 from, Vec3 to) {
  const Vec3 d{to.x - from.x, 0, to.z - from.z};
  return d.Magnitude() > 1e-5f ? d.Normalized() : Vec3::Zero();
}
}  // namespace

void SharkController::Awake() {
  // Chase hangs the shark under the swimmer for the spin; this is the parent it is put back under
  // afterwards.
  if (Transform* parent = transform().Parent()) parentSave = &parent->gameObject();
  overlaps_.reserve(16);
  if (idleMovingPoints.empty())
    LogError("SharkController '{}': no patrol points; the shark stays where it is and never attacks",
             gameObject().Name());
}

void SharkController::OnDestroy() { drowningStopped_.Reset(); }

void SharkController::SetState(SharkState state) {
  currentState = state;
  OnSharkStateChanged.Raise(state);
}

void SharkController::LogDebug(const char* what) const {
  if (!debug) return;
  const NPCSharkController* t = currentTarget.Get();
  const Vec3 p = t ? t->transform().Position() : Vec3::Zero();
  LogInfo("{} ({:.2f}, {:.2f}, {:.2f})", what, p.x, p.y, p.z);
}

void SharkController::Update() {
  if (currentState != SharkState::IdleMoving || idleMovingPoints.empty()) return;
  currentMovingTargetID = std::clamp(currentMovingTargetID, 0, static_cast<int>(idleMovingPoints.size()) - 1);
  const GameObject* point = idleMovingPoints[currentMovingTargetID].Get();
  if (!point) {
    currentMovingTargetID = (currentMovingTargetID + 1) % static_cast<int>(idleMovingPoints.size());
    return;
  }
  Transform& t = transform();
  const Vec3 p = point->transform().Position();
  // The point's own height is ignored. With the default heights, a shark coming back at -1.5 is
  // put at -1.39, and that 0.11 gap to d exceeds kArrivalDistance, so arrival cannot count until
  // the next frame.
  const Vec3 d{p.x, t.Position().y, p.z};
  Vec3 next = Vec3::MoveTowards(t.Position(), d, movingSpeed * Time::Get().DeltaTime());
  next.y = startHeight;
  t.SetPosition(next);
  if (Vec3::Distance(next, d) < kArrivalDistance)
    currentMovingTargetID = (currentMovingTargetID + 1) % static_cast<int>(idleMovingPoints.size());
  if (Vec3::Distance(next, d) > 1e-5f) t.LookAt(d);
}

void SharkController::ChaseTargetNPC(NPCController* targetNPC) {
  if (!targetNPC) return;
  NPCSharkController* target = targetNPC->NpcSharkController();
  if (!StartAttack(target)) return;
  OnSharkAttackStart.Raise(target->transform().Position());
}

bool SharkController::StartAttack(NPCSharkController* target) {
  if (!target || idleMovingPoints.empty() || !IsFree(currentState)) return false;
  currentTarget = target;
  chaseCor = StartSequence(Chase(target));
  return true;
}

void SharkController::LookForTarget() {
  overlaps_.clear();
  Physics::OverlapSphere(transform().Position(), sphereCastRadius, LayerMask::Bit(Layers::NPCSharkLookingCollider),
                         overlaps_);
  // The first swimmer found that is idle and off the ground ends the search; distances are not
  // compared.
  for (Collider* c : overlaps_) {
    currentTarget = c ? c->gameObject().GetComponentInParent<NPCSharkController>() : nullptr;
    NPCSharkController* target = currentTarget.Get();
    if (!target) continue;
    const NPCController* npc = target->NpcController();
    if (!npc || npc->onGround || npc->NpcCurrentState() != NPCState::Idle) continue;
    StartAttack(target);
    return;
  }
}

Sequence SharkController::Chase(Ref<NPCSharkController> target) {
  NPCSharkController* t = target.Get();
  if (!t) co_return;
  t->ShowHelpIcon();
  SetState(SharkState::Chase);
  if (NPCController* npc = t->NpcController()) {
    npc->SetAttackedByShark(true);
    npc->StartDrowning(NPCController::DrowingSource::Shark);
    // The swimmer's time covers both phases of the attack: 5 + 5 = 10 seconds with the defaults.
    npc->SetTimeBeforeSharkEat(swimToTargetTime + spinTime);
  }
  drowningStopped_ = NPCController::OnAnyNPCDrowningStopped.Subscribe(
      [this](NPCController* npc) { OnDrowningStoppedDuringChase(npc); });

  float approach = 0;
  float spin = 0;
  Transform& self = transform();
  const Vec3 start = self.Position();
  const Vec3 swimmer = t->transform().Position();
  // The approach ends on the circle's rim, on the shark's side: swimmer at x 0, shark at x 20 and
  // a start radius of 4 give x 4. Both ends are fixed here, so the swim does not follow a moving
  // swimmer.
  const Vec3 end = swimmer + FlatDirection(swimmer, start) * startSpinRadius;
  t->SetHelperPoint(end);
  self.LookAt(swimmer);
  LogDebug("start moving");

  // At 2.5 of 5 seconds k is 0.5: the shark is halfway and, with the default heights, at -1.39 -
  // 0.5 * 0.11 = -1.445. A zero time skips the loop, and with it the division.
  while (approach < swimToTargetTime) {
    const float k = approach / swimToTargetTime;
    self.SetPosition({start.x + (end.x - start.x) * k, startHeight + Clamp01(k) * (endApproachHeight - startHeight),
                      start.z + (end.z - start.z) * k});
    approach += Time::Get().DeltaTime();
    co_await NextFrame();
    if (!target) {  // the swimmer is gone: nothing left to attack
      ReleaseTarget();
      co_return;
    }
  }

  Transform& victim = target->transform();
  // As the swimmer's child the shark is carried round by the swimmer's own rotation, which is how
  // the circling is made.
  self.SetParent(&victim, true);
  const Quat turn = victim.Rotation();
  if (Transform* helper = target->HelperTrans()) self.LookAt(*helper);
  LogDebug("start spin");
  self.Rotate(Vec3::Up(), kSpinStartTurnDegrees);

  while (spin < spinTime) {
    const float k = spin / spinTime;
    const float c = Clamp01(k);
    // Set back to the starting rotation each frame, so the angle comes from k and not from a
    // running sum: with angleRotation 360, halfway through the spin gives 180 degrees.
    victim.SetRotation(turn);
    victim.Rotate(Vec3::Up(), k * angleRotation);
    const Vec3 local = self.LocalPosition();
    const Vec3 dir = local.Magnitude() > 1e-5f ? local.Normalized() : Vec3::Zero();
    // Keeps the direction and changes the length: radii 4 and 2 give 3 at c 0.5. The world height
    // is written afterwards, since this scales the local height as well.
    self.SetLocalPosition(dir * (startSpinRadius + c * (endSpinRadius - startSpinRadius)));
    Vec3 p = self.Position();
    p.y = startHeight + c * (endApproachHeight - startHeight);
    self.SetPosition(p);
    spin += Time::Get().DeltaTime();
    co_await NextFrame();
    if (!target) {
      ReleaseTarget();
      co_return;
    }
  }

  GameObject* parent = parentSave.Get();
  // Detached before EatNPC hangs the swimmer under the jaws; if the jaws belong to the shark, each
  // would otherwise be the other's ancestor.
  self.SetParent(parent ? &parent->transform() : nullptr, true);
  drowningStopped_.Reset();
  EatNPC();
}

void SharkController::EatNPC() {
  SetState(SharkState::Eating);
  drowningStopped_ = NPCController::OnAnyNPCDrowningStopped.Subscribe(
      [this](NPCController* npc) { OnDrowningStoppedDuringEating(npc); });
  if (Animator* a = animator.Get()) a->SetTrigger("Attack");
  NPCSharkController* t = currentTarget.Get();
  if (!t) return;
  if (NPCController* npc = t->NpcController()) {
    npc->isDrowning = false;
    npc->isDrowned = true;
    LogDebug("positionBefore:");
    if (GameObject* jaws = eatNpcPos.Get()) {
      Transform& swimmer = npc->transform();
      swimmer.SetParent(&jaws->transform(), true);
      swimmer.SetPosition(jaws->transform().Position());
    }
    LogDebug("positionAfter:");
  }
}

void SharkController::OnDrowningStoppedDuringChase(NPCController* npc) {
  LogDebug("NpcStopDrowning");
  const NPCSharkController* t = currentTarget.Get();
  // The event is shared by all NPCs, so one about a swimmer other than this shark's target is
  // ignored.
  if (!t || t->NpcController() != npc) return;
  LogDebug("NpcStopDrowning inside if");
  LogDebug("Shark:StopChase");
  drowningStopped_.Reset();
  // The sequence must be stopped as well; resumed after the release, it would go on moving a
  // patrolling shark.
  StopSequence(chaseCor);
  ReleaseTarget();
}

// Back to patrol after a break-off: unattached from the swimmer, its icon hidden.
void SharkController::ReleaseTarget() {
  drowningStopped_.Reset();
  SetState(SharkState::IdleMoving);
  GameObject* parent = parentSave.Get();
  transform().SetParent(parent ? &parent->transform() : nullptr, true);
  if (NPCSharkController* t = currentTarget.Get()) {
    t->HideHelpIcon();
    if (NPCController* npc = t->NpcController()) npc->SetAttackedByShark(false);
  }
  OnSharkAttackEnd.Raise();
}

void SharkController::OnDrowningStoppedDuringEating(NPCController* npc) {
  NPCSharkController* t = currentTarget.Get();
  if (!t || t->NpcController() != npc) return;
  LogDebug("Shark:StopEat");
  // Let go only of a swimmer still in the jaws.
  if (GameObject* jaws = eatNpcPos.Get(); jaws && npc->transform().Parent() == &jaws->transform())
    npc->transform().SetParent(nullptr, true);
  if (Animator* a = animator.Get()) a->SetTrigger("StopAttack");
  drowningStopped_.Reset();
  SetState(SharkState::IdleMoving);
  t->HideHelpIcon();
  npc->SetAttackedByShark(false);
  // Unlike ReleaseTarget, this path reports both the end of the attack and a save.
  OnSharkAttackEnd.Raise();
  OnNPCSavedFromShark.Raise();
}

void SharkController::HashState(StateHash& hash) const {
  hash.Add(static_cast<int32_t>(currentState)).Add(currentMovingTargetID);
}

}  // namespace tw
