/*
 * Lets a medic treat the swimmer at the head of the clinic's queue. The medic holds no queue of
 * its own: its queries read the service, and give null or false without one. ReanimateCurrent
 * starts a single sequence that walks to the swimmer, starts the reanimation, slides close and
 * wakes it up. Init must come first, as it supplies the service, the navigation agent and the
 * animator.
 */
#include "clinic/MedicineAgent.h"

#include "clinic/MedicineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/presentation/Animator.h"
#include "platform/presentation/ParticleEffect.h"
#include "population/EyelidsSwitcher.h"
#include "rescue/DrownedAgent.h"

namespace tw {

void MedicineAgent::Init(MedicineService& service) {
  _service = &service;
  _navMeshAgent = gameObject().GetComponent<NavMeshAgent>();
  _animator = gameObject().GetComponentInChildren<Animator>(true);
}

GameObject* MedicineAgent::ClinicPlace() const {
  MedicineService* s = _service.Get();
  return s ? s->ClinicPlace() : nullptr;
}

GameObject* MedicineAgent::SourceTarget() const {
  MedicineService* s = _service.Get();
  return s ? s->WaitHelpTransform.Get() : nullptr;
}

DrownedAgent* MedicineAgent::Current() const {
  MedicineService* s = _service.Get();
  return s ? s->CurrentAwaiter() : nullptr;
}

bool MedicineAgent::Wait() const {
  MedicineService* s = _service.Get();
  return s && s->ExistAwaiters();
}

GameObject* MedicineAgent::AnotherAgent() const {
  MedicineService* s = _service.Get();
  if (!s) return nullptr;
  for (const auto& medic : s->Agents())
    if (medic && medic.Get() != this) return &medic->gameObject();
  return nullptr;
}

void MedicineAgent::SetVertical(float value) {
  if (Animator* a = _animator.Get()) a->SetFloat("vertical", value);
}

void MedicineAgent::ReanimateCurrent() {
  // One treatment at a time, so repeated calls during a treatment do nothing.
  if (_reanimation.Running()) return;
  DrownedAgent* current = Current();
  if (!current) return;
  _reanimation = StartSequence(Reanimation(current));
}

Sequence MedicineAgent::Reanimation(Ref<DrownedAgent> agent) {
  if (!agent) co_return;
  Transform& self = transform();
  // Read once: the walk and the slide head for where the swimmer lay at the start.
  Vec3 p = agent->transform().Position();
  float d2 = (p - self.Position()).SqrMagnitude();
  SetVertical(0.5f);
  NavMeshAgent* nav = _navMeshAgent.Get();
  if (nav) nav->Resume();
  // Distances are squared, so the walk ends about 1.4 units away. A medic already that close skips
  // it.
  while (d2 > 2) {
    d2 = (p - self.Position()).SqrMagnitude();
    if ((nav = _navMeshAgent.Get())) nav->SetDestination(p);
    co_await NextFrame();
    if (!agent || !agent->OnBeach()) {
      // Someone else (the lifeguard) started on it: the walk is abandoned.
      _reanimation.Clear();
      co_return;
    }
  }
  agent->StartReanimation();
  if ((nav = _navMeshAgent.Get())) {
    nav->Stop();
    nav->ResetPath();
    // Navigation is off while the slide below moves the transform directly. It has to come back on
    // before the sequence ends, or the medic could not walk again.
    nav->SetEnabled(false);
  }
  // Levelled to the medic's own height, so it turns without tilting and the slide stays
  // horizontal.
  p.y = self.Position().y;
  self.LookAt(p);
  // Qualified because the member Wait() hides the timed wait of the same name.
  co_await tw::Wait(0.1f);
  // The swimmer can vanish during a wait, so the reference is tested again after each one.
  if (agent) agent->Reanimation();
  co_await tw::Wait(0.1f);
  if (Animator* a = _animator.Get()) a->SetTrigger("reanimation");
  d2 = (p - self.Position()).SqrMagnitude();
  while (d2 > 1) {
    SetVertical(0.3f);
    d2 = (p - self.Position()).SqrMagnitude();
    const Vec3 at = self.Position();
    // Moves by a share of the remaining gap: a 0.02 s frame covers 6% of it. The clamp stops a
    // long frame from overshooting.
    self.SetPosition(at + (p - at) * Mathf::Clamp01(Time::Get().DeltaTime() * 3));
    co_await NextFrame();
  }
  if (agent)
    if (auto* eyelids = agent->gameObject().GetComponentInChildren<EyelidsSwitcher>(true))
      if (auto* sparkle = eyelids->gameObject().GetComponentInChildren<ParticleEffect>(true))
        sparkle->gameObject().SetActive(true);
  SetVertical(0);
  co_await tw::Wait(0.6f);
  if ((nav = _navMeshAgent.Get())) nav->SetEnabled(true);
  if (agent) agent->WakeUp();
  _reanimation.Clear();
}

}  // namespace tw
