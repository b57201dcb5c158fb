/*
 * Carries a trapped shark through its trip ashore and back. Awake stores the rest pose and
 * switches the object off; PullIntoChain hands the shark to the rescuer and poses its model for
 * the chain. The end of the flight motion runs LandingOnBeach, which pays the reward, hides the
 * shark, raises the landing events and brings about ReturnToTrap, which restores what Awake
 * stored.
 */
#include "rescue/SharkStackPulledAgent.h"

#include "economy/GravityMotionSequence.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "rescue/RescuerAgent.h"
#include "telemetry/TutorialStep.h"

namespace tw {

void SharkStackPulledAgent::Awake() {
  PulledAgent::Awake();
  if (!rescuerAgent) rescuerAgent = scene().FindObjectOfType<RescuerAgent>(true);
  Transform& self = transform();
  if (Transform* parent = self.Parent()) parentTransform = &parent->gameObject();
  // Read while the shark still sits in its trap; ReturnToTrap writes these values back, so they
  // must be taken before anything moves it.
  startingLocalPosition = self.LocalPosition();
  if (self.ChildCount() > 0) {
    startingModelRotation = self.GetChild(0).LocalRotation();
    startingModelPosition = self.GetChild(0).LocalPosition();
  }
  if (GravityMotionSequence* f = flight.Get()) flightEnded_ = f->_sequenceEnded.Subscribe([this] { LandingOnBeach(); });
  // The trap shows it when it catches a shark.
  gameObject().SetActive(false);
}

void SharkStackPulledAgent::OnDestroy() { flightEnded_.Reset(); }

void SharkStackPulledAgent::PullIntoChain() {
  if (RescuerAgent* rescuer = rescuerAgent.Get()) rescuer->PullDrowner(this);
  SetModelRotationPositionInChain();
}

void SharkStackPulledAgent::SetModelRotationPositionInChain() {
  Transform& self = transform();
  if (self.ChildCount() == 0) return;
  Transform& model = self.GetChild(0);
  model.SetLocalRotation(Quat::Euler(-180, 0, 0));
  model.SetLocalPosition({0, 1, 0});
}

void SharkStackPulledAgent::DisableSharkVFX() {
  if (disableTrapVFX) disableTrapVFX();
}

void SharkStackPulledAgent::LandingOnBeach() {
  // Spawned at the landing point, so it must come before ReturnToTrap moves the transform.
  if (MoneySceneSystem* money = MoneySceneSystem::Instance())
    money->SpawnMoney(kReward, transform().Position(), kMoneyReason, false, false, false);
  TutorialStep::Send("100", "captured_shark");
  gameObject().SetActive(false);
  OnLandedOnBeach.Raise();
  OnAnySharkLandedOnBeach.Raise();
  // Its own sequences stop with its object, so the return is scheduled by the rescuer's rig.
  if (RescuerAgent* rescuer = rescuerAgent.Get()) {
    // A Ref rather than a raw this: the shark may be destroyed within the 0.1 s delay, and the
    // call then does nothing.
    Ref<SharkStackPulledAgent> self = this;
    rescuer->Invoke(
        [self] {
          if (self) self->ReturnToTrap();
        },
        0.1f);
  } else {
    ReturnToTrap();
  }
  if (playTrapLandingVFX) playTrapLandingVFX();
}

void SharkStackPulledAgent::ReturnToTrap() {
  Transform& self = transform();
  // Parent first, without keeping the world position, then the local position, which is measured
  // from that parent.
  if (GameObject* parent = parentTransform.Get()) self.SetParent(&parent->transform(), false);
  self.SetLocalPosition(startingLocalPosition);
  ResetModelRotationPosition();
}

void SharkStackPulledAgent::ResetModelRotationPosition() {
  Transform& self = transform();
  if (self.ChildCount() == 0) return;
  Transform& model = self.GetChild(0);
  model.SetLocalRotation(startingModelRotation);
  model.SetLocalPosition(startingModelPosition);
}

}  // namespace tw
