/*
 * Turns the NPC's state changes and trigger contacts into the steps of a rescue. A state of
 * Drowning or Drowned arms the collider, and a rescuer's touch then hands the agent to
 * RescuerAgent, which calls SupportInWater. The end of the flight calls LandingOnBeach: a swimmer
 * that had not drowned walks off at once, while a drowned one lies waiting for a second touch,
 * passes through StartReanimation and Reanimation, and leaves through WakeUp. _readyForStack and
 * _onBeach decide what a touch means.
 */
#include "rescue/DrownedAgent.h"

#include "economy/GravityMotionSequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/presentation/Animator.h"
#include "rescue/RescuerAgent.h"

namespace tw {

void DrownedAgent::Awake() {
  PulledAgent::Awake();
  GameObject& self = gameObject();
  if (!animator) animator = self.GetComponentInChildren<Animator>(true);
  if (!_npcController) _npcController = self.GetComponent<NPCController>();
  if (!_collider) _collider = self.GetComponent<CapsuleCollider>();
  // Kept because LandingOnBeach shrinks the collider and WakeUp has to restore it.
  if (CapsuleCollider* c = _collider.Get()) _radius = c->radius;
  _readyForStack = false;
  _onBeach = false;
  if (NPCController* npc = _npcController.Get())
    stateChanged_ = npc->OnThisNPCStateChanged.Subscribe([this](NPCState s) { OnThisNPCStateChanged(s); });
  // The flight's end is the landing: the template's thrown arc reports it here.
  if (GravityMotionSequence* f = flight.Get()) flightEnded_ = f->_sequenceEnded.Subscribe([this] { LandingOnBeach(); });
}

void DrownedAgent::OnDestroy() {
  stateChanged_.Reset();
  flightEnded_.Reset();
}

bool DrownedAgent::Drowned() const {
  const NPCController* npc = _npcController.Get();
  return npc && npc->NpcCurrentState() == NPCState::Drowned;
}

NPCController::DrowingSource DrownedAgent::DrowingSource() const {
  const NPCController* npc = _npcController.Get();
  return npc ? npc->Source() : NPCController::DrowingSource::Default;
}

void DrownedAgent::Trigger(const char* name) {
  if (Animator* a = animator.Get()) a->SetTrigger(name);
}

void DrownedAgent::OnThisNPCStateChanged(NPCState state) {
  const bool inTrouble = state == NPCState::Drowning || state == NPCState::Drowned;
  _readyForStack = inTrouble;
  if (CapsuleCollider* c = _collider.Get()) c->SetEnabled(inTrouble);
}

RescuerAgent* DrownedAgent::RescuerOf(Collider& other) {
  return other.gameObject().GetComponentInChildren<RescuerAgent>();
}

void DrownedAgent::OnTriggerEnter(Collider& other) {
  if (_readyForStack) {
    RescuerAgent* rescuer = RescuerOf(other);
    // With the lifeguard full nothing happens; it has to come back once there is room.
    if (!rescuer || !rescuer->EnoughCurrentCapacity()) return;
    rescuer->PullDrowner(this);
    // A drowned shark victim keeps _readyForStack until the punch has landed, so the disabled
    // collider is what stops a second touch from starting another rescue.
    if (CapsuleCollider* c = _collider.Get()) c->SetEnabled(false);
    OnDrownerPickedUp.Raise();
    OnAnyNPCPickedUp.Raise();
  } else if (_onBeach) {
    if (RescuerAgent* rescuer = RescuerOf(other)) rescuer->Reanimate(this);
  }
}

void DrownedAgent::SupportInWater() {
  Trigger("chain");
  if (NPCController* npc = _npcController.Get()) {
    npc->StopDrowning();
    npc->SetEnabled(false);
  }
}

void DrownedAgent::LandingOnBeach() {
  Trigger("landing");
  NPCController* npc = _npcController.Get();
  CapsuleCollider* c = _collider.Get();
  if (Drowned()) {
    // A lying swimmer answers only to a touch close by.
    if (c) {
      // A stored radius of 0.4 gives 0.3; computing from _radius keeps repeated landings from
      // shrinking it further.
      c->radius = 0.75f * _radius;
      c->SetEnabled(true);
    }
    _onBeach = true;
  } else {
    // Saved alive: there is nothing to reanimate, so the controller resumes here and the events
    // carry false.
    Trigger("wakeUp");
    if (c) c->radius = _radius;
    if (npc) npc->SetEnabled(true);
    if (c) c->SetEnabled(true);
    if (npc) npc->GoToRandomGroundArea();
    SavedOnBeach.Raise(false);
    OnAnyNPCSavedOnBeach.Raise(false);
  }
  LandedOnBeach.Raise();
}

void DrownedAgent::StartReanimation() {
  // Clearing this makes later touches do nothing and lets NextQueued skip a swimmer someone has
  // already started on.
  _onBeach = false;
  ReanimationStarted.Raise();
  OnAnyNPCReanimatingStarted.Raise();
}

void DrownedAgent::Reanimation() {
  Trigger("reanimation");
  _onBeach = false;
}

void DrownedAgent::WakeUp() {
  // The controller was frozen while carried, so it still reads drowned.
  const bool isDrowned = Drowned();
  // The drowned state is read above, before the controller resumes and is sent walking, so both
  // events report how the swimmer was carried.
  NPCController* npc = _npcController.Get();
  CapsuleCollider* c = _collider.Get();
  if (c) c->radius = _radius;
  if (npc) npc->SetEnabled(true);
  if (c) c->SetEnabled(true);
  if (npc) npc->GoToRandomGroundArea();
  SavedOnBeach.Raise(isDrowned);
  OnAnyNPCSavedOnBeach.Raise(isDrowned);
}

}  // namespace tw
