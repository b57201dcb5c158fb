/*
 * Carries one coin from its drop to its payout with two sequences, one for the fall along a curve
 * and one for the arc to a target that may move. isDropping and isMoving_ keep them apart: a
 * flight is refused while either is set. Both ways out, paid and unpaid, end in ReturnToPool,
 * which hands the coin to the pool and switches it off. Initialize belongs before
 * StartDroppingMoney, because the drop reads the tutor flag it stores.
 */
#include "economy/MoneyFlyingComponent.h"

#include <cmath>

#include "core/MoneyGlobalController.h"
#include "core/StaticScriptableGetter.h"
#include "economy/MoneyPlayerCollecter.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/math/Mathf.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/presentation/Animator.h"

namespace tw {

void MoneyFlyingComponent::Awake() {
  _animator = gameObject().GetComponent<Animator>();
  // Without the settings asset (its loader logs why) the coin keeps its built-in timings.
  if (auto settings = StaticScriptableGetter::Settings()) {
    flyTime = settings->MoneyMovingTime();
    droppingTime = settings->MoneyDroppingTime();
    delayBeforeMoneyBecomeCollectable_ = settings->DelayBeforeMoneyBecomeCollectable();
    delayBeforeMoneyDisappear_ = settings->DelayBeforeMoneyDisappear();
  }
  obstacleMask_ = LayerMask::GetMask({"Default"});
  // Registered under its object's id, so a pickup can get from the object to this coin; OnDestroy
  // takes the entry out.
  MoneySceneSystem::AddMoneyToDict(*this);
  if (cost <= 0) cost = 10;
}

void MoneyFlyingComponent::OnDisable() {
  // Leaving the world stops the drop and the flight, so their flags must go with them or a
  // reused coin could never be collected again.
  isDropping = false;
  isMoving_ = false;
}

void MoneyFlyingComponent::OnDestroy() { MoneySceneSystem::RemoveMoneyFromDict(*this); }

void MoneyFlyingComponent::Initialize(int newCost, std::string_view moneyReason, bool isTutor) {
  cost = newCost;
  _moneyReason.assign(moneyReason);
  _isTutor = isTutor;
  // A reused coin may still carry the trigger from its last use, and a plain coin must not play
  // it.
  if (Animator* a = _animator.Get()) a->ResetTrigger("tutor");
}

void MoneyFlyingComponent::StartDroppingMoney(const BezierCurve& bezier, bool buildingMoney,
                                              bool moveToPlayerAfterDrop) {
  if (_isTutor) {
    if (Animator* a = _animator.Get()) a->SetTrigger("tutor");
  }
  buildingMoney_ = buildingMoney;
  moveToPlayerAfterDrop_ = moveToPlayerAfterDrop;
  // A drop still running would write the position in the same frames as the new one.
  StopSequence(corDropping);
  corDropping = StartSequence(Dropping(bezier, buildingMoney, moveToPlayerAfterDrop));
}

// The curve comes by value because the sequence outlives the caller's local curve; a reference
// would dangle after the first wait.
Sequence MoneyFlyingComponent::Dropping(BezierCurve bezier, bool buildingMoney, bool moveToPlayerAfterDrop) {
  float t = 0;
  isDropping = true;
  Transform& self = transform();
  while (t < droppingTime) {
    const Vec3 previous = self.Position();
    // With droppingTime 0.5, t = 0.25 gives the curve at 0.5. The loop stops before the parameter
    // reaches 1, so the end point is set after it; a zero time skips the division too.
    const Vec3 next = bezier.EvaluatePosition(t / droppingTime);
    self.SetPosition(next);
    t += Time::Get().DeltaTime();
    // Building money is launched from the building itself, so it never tests for walls.
    if (!buildingMoney && Physics::Linecast(previous, next, obstacleMask_)) break;
    co_await NextFrame();
  }
  self.SetPosition(bezier.point_3());
  // Cleared before StartMoveMoney, which turns away a coin that is still dropping.
  isDropping = false;
  if (moveToPlayerAfterDrop) {
    if (MoneyPlayerCollecter* collector = MoneyPlayerCollecter::Instance()) {
      StartMoveMoney(collector->Trans());
    } else {
      LogWarning("MoneyFlyingComponent: no money collector to fly to, the coin stays where it landed");
    }
  }
}

void MoneyFlyingComponent::StartMoveMoney(Transform* targetTrans) {
  if (Animator* a = _animator.Get()) a->SetTrigger("disappear");
  if (isDropping || isMoving_) return;
  if (!targetTrans) {
    LogWarning("MoneyFlyingComponent: StartMoveMoney without a target, the coin stays where it is");
    return;
  }
  // Set before the sequence starts: with a zero flyTime Moving finishes inside StartSequence, and
  // setting the flag afterwards would leave it stuck on.
  isMoving_ = true;
  StopSequence(corMoving);
  corMoving = StartSequence(Moving(Ref<GameObject>(&targetTrans->gameObject())));
}

Sequence MoneyFlyingComponent::Moving(Ref<GameObject> target) {
  Transform& self = transform();
  const Vec3 start = self.Position();
  // Holds the last position seen, so a coin whose target disappears flies on to that point and
  // still pays.
  Vec3 targetPos = target ? target->transform().Position() : start;
  float t = 0;
  while (t < flyTime) {
    // The lifeguard keeps moving, so every frame aims at where it is now.
    if (GameObject* g = target.Get()) targetPos = g->transform().Position();
    const float f = t / flyTime;
    const Vec3 ground = start + (targetPos - start) * f;
    // The sine is 0 at both ends and 1 halfway, so with a height of 1.5 the coin peaks 1.5 above
    // the straight line at f = 0.5.
    self.SetPosition(ground + Vec3(0, maxMovementHeight * std::sin(Mathf::PI * f), 0));
    t += Time::Get().DeltaTime();
    co_await NextFrame();
  }
  // Paid before the coin goes back to the pool, since its next Initialize overwrites the cost and
  // the reason.
  MoneyGlobalController::AddMoney(cost, _moneyReason);
  isMoving_ = false;
  ReturnToPool();
}

void MoneyFlyingComponent::MoneyDisappear() {
  isMoving_ = false;
  ReturnToPool();
}

void MoneyFlyingComponent::ReturnToPool() {
  // The pool this coin came from; the scene's service when it was made elsewhere.
  MoneySceneSystem* service = gameObject().GetComponentInParent<MoneySceneSystem>();
  if (!service) service = MoneySceneSystem::Instance();
  if (service) service->MoneyConsumed(*this);
  OnMoneyGone.Raise(this);
  gameObject().SetActive(false);
}

void MoneyFlyingComponent::HashState(StateHash& hash) const {
  hash.Add(cost).Add(isDropping).Add(isMoving_).Add(_isTutor).Add(delayBeforeMoneyBecomeCollectable_);
  hash.Add(delayBeforeMoneyDisappear_).Add(corMoving.Running()).Add(corDropping.Running());
}

}  // namespace tw
