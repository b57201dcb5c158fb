/*
 * Runs a medic as a four-state machine, one switch branch per physics step. The medic component's
 * Active flag sends it from the clinic to the shore and back, while a current patient moves it
 * between waiting and treating. The states share _target and the timer _nextTimeUpdate, so a
 * transition that needs a prompt or delayed action in the next state sets the timer as it leaves.
 */
#include "clinic/StateMachineAgent.h"

#include "clinic/MedicineAgent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/presentation/Animator.h"
#include "platform/random/Random.h"

namespace tw {
namespace {

constexpr int kGroundLayer = 3;

float Now() { return static_cast<float>(Time::Get().TimeSinceStart()); }

}  // namespace

void StateMachineAgent::Awake() {
  GameObject& self = gameObject();
  // References that are already set are kept; the lookups only fill the empty ones.
  if (!_medicineAgent) _medicineAgent = self.GetComponent<MedicineAgent>();
  if (!_animator) _animator = self.GetComponentInChildren<Animator>(true);
  if (!_navMeshAgent) _navMeshAgent = self.GetComponent<NavMeshAgent>();
}

void StateMachineAgent::SetVertical(float value) {
  if (Animator* a = _animator.Get()) a->SetFloat(AnimatorVertical, value);
}

void StateMachineAgent::StopNav() {
  if (NavMeshAgent* nav = _navMeshAgent.Get(); nav && nav->Enabled()) nav->Stop();
}

void StateMachineAgent::ResumeNav(float speed) {
  if (NavMeshAgent* nav = _navMeshAgent.Get(); nav && nav->Enabled()) {
    nav->Resume();
    nav->SetSpeed(speed);
  }
}

void StateMachineAgent::FaceAtOwnHeight(Vec3 point) {
  Transform& self = transform();
  // Levelling the point keeps the turn horizontal; the length check below skips a point straight
  // above or below, which gives no direction.
  point.y = self.Position().y;
  if ((point - self.Position()).SqrMagnitude() > 1e-8f) self.LookAt(point);
}

Vec3 StateMachineAgent::ResolveGroundPosition() const {
  MedicineAgent* medic = _medicineAgent.Get();
  GameObject* wait = medic ? medic->SourceTarget() : nullptr;
  if (!wait) return Vec3::Zero();
  const Vec3 w = wait->transform().Position();
  const Vec3 flat(w.x, 0, w.z);
  // Points level from the source target towards the world origin: a target at (30, 5, 40) gives
  // (-0.6, 0, -0.8), cast from (30, _minY, 40). A target on the vertical axis through the origin
  // has no such direction and gets zero.
  const Vec3 direction = flat.Magnitude() > 0.00001f ? flat.Normalized() * -1.0f : Vec3::Zero();
  RaycastHit hit;
  if (Physics::Raycast(Vec3(w.x, _minY, w.z), direction, Physics::Infinity, _mask, &hit) && hit.collider &&
      hit.collider->gameObject().Layer() == kGroundLayer)
    return hit.point;
  return Vec3::Zero();
}

void StateMachineAgent::ResolveSpeed(std::optional<Vec3> target) {
  if (!target) {
    SetVertical(0);
    StopNav();
    return;
  }
  // Thresholds are squared distances: stand below about 1.4 units, half speed below about 3.2,
  // full speed up to 20, five times beyond. With _speed 8 that is 0, 4, 8 and 40.
  const float d2 = (*target - transform().Position()).SqrMagnitude();
  if (d2 < 2) {
    SetVertical(0);
    StopNav();
  } else if (d2 < 10) {
    SetVertical(0.5f);
    ResumeNav(_speed / 2);
  } else {
    SetVertical(1);
    ResumeNav(d2 >= 400 ? _speed * 5 : _speed);
  }
}

void StateMachineAgent::FixedUpdate() {
  MedicineAgent* medic = _medicineAgent.Get();
  if (!medic) return;
  Animator* animator = _animator.Get();
  NavMeshAgent* nav = _navMeshAgent.Get();
  const float now = Now();
  switch (_current) {
    case State::Idle: {
      if (medic->Active) {
        if (animator) animator->ResetTrigger(AnimatorIdleTrigger);
        // A zero timer lets the waiting state pick its destination on its first step instead of
        // after a leftover idle delay.
        _nextTimeUpdate = 0;
        _current = State::AwaitDrowned;
        return;
      }
      SetVertical(0);
      StopNav();
      if (GameObject* other = medic->AnotherAgent()) FaceAtOwnHeight(other->transform().Position());
      if (_nextTimeUpdate < now) {
        _nextTimeUpdate = now + Random::Get().Range(1.0f, 2.0f);
        if (animator) animator->SetTrigger(AnimatorIdleTrigger);
      }
      break;
    }
    case State::AwaitDrowned: {
      if (!medic->Active) {
        if (animator) animator->SetTrigger(AnimatorIdleTrigger);
        // Holds back the first walking order in WalkToClinic for 2.5 seconds after the trigger is
        // set.
        _nextTimeUpdate = now + 2.5f;
        _current = State::WalkToClinic;
      } else if (medic->Current() || !medic->SourceTarget()) {
        _current = State::Reanimate;
      } else {
        if (_nextTimeUpdate < now) {
          // The raycast and the path request run about once a second; the speed below is still
          // adjusted every step.
          _nextTimeUpdate = now + 1;
          _target = ResolveGroundPosition();
          if (nav && nav->Enabled()) nav->SetDestination(_target);
        }
        ResolveSpeed(_target);
      }
      break;
    }
    case State::Reanimate: {
      if (medic->Current() || medic->IsCurrentReanimateProcess()) {
        // Waiting may have left the agent at half or five times _speed, so the plain value is set
        // again.
        if (nav && nav->Enabled()) nav->SetSpeed(_speed);
        medic->ReanimateCurrent();
      } else {
        _current = State::AwaitDrowned;
      }
      break;
    }
    case State::WalkToClinic: {
      if (medic->Active) {
        _nextTimeUpdate = 0;
        _current = State::AwaitDrowned;
        break;
      }
      GameObject* clinic = medic->ClinicPlace();
      _target = clinic ? clinic->transform().Position() : Vec3::Zero();
      const Vec3 at = transform().Position();
      GameObject* other = medic->AnotherAgent();
      // Arrival needs the clinic within 4 units and the other medic, if there is one, more than 2
      // units away, so two medics do not settle on the same spot.
      if ((_target - at).SqrMagnitude() < 16 && (!other || (other->transform().Position() - at).SqrMagnitude() > 4)) {
        _current = State::Idle;
      } else if (_nextTimeUpdate < now) {
        _nextTimeUpdate = now + 2;
        SetVertical(0.5f);
        ResumeNav(_speed / 2);
        if (nav && nav->Enabled()) nav->SetDestination(_target);
      }
      break;
    }
  }
}

}  // namespace tw
