/*
 * Compares the object's height with two thresholds each physics step and switches between
 * swimming, shallow water and dry. The flags for this live on SpeedParameter, so without one
 * nothing is detected. Changes of state also drive the animation, the water effect and gravity,
 * and are announced through static events.
 */
#include "lifeguard/AgentInWaterController.h"

#include "core/PersistentKeys.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/physics/Rigidbody.h"
#include "platform/presentation/Animator.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {

void AgentInWaterController::Awake() {
  if (!_speedParameter) _speedParameter = gameObject().GetComponent<SpeedParameter>();
  if (!_rigidbody) _rigidbody = gameObject().GetComponent<Rigidbody>();
  if (!_speedParameter) {
    LogError("AgentInWaterController on '{}': no SpeedParameter; water is not detected", gameObject().Name());
  }
}

bool AgentInWaterController::IsInWater() const {
  SpeedParameter* speed = _speedParameter.Get();
  return speed && speed->Water;
}

void AgentInWaterController::SetHeroAnimation(bool swimming) {
  Animator* a = animator.Get();
  if (!a) return;
  a->SetBool("swimming", swimming);
  // Read at each switch, so a new upgrade level shows from the next entry or exit.
  if (PlayerPrefs::GetInt(PersistentKeys::PlayerUpgradeLevel, 0) >= kTorpedoHeroLevel) a->SetBool("torpedo", swimming);
}

void AgentInWaterController::FixedUpdate() {
  SpeedParameter* speed = _speedParameter.Get();
  if (!speed) return;
  const float y = transform().Position().y;
  if (y <= _swimYPosition && !speed->Water) {
    SetHeroAnimation(true);
    if (GameObject* vfx = _waterVFX.Get()) vfx->SetActive(true);
    speed->Water = true;
    // Cleared without its event; clearing it lets the way out through the shallows raise
    // OnSemiWaterStateChanged(true) again.
    speed->SemiWater = false;
    if (Rigidbody* body = _rigidbody.Get()) {
      body->useGravity = false;
      // Without gravity nothing would stop a fall already under way: the lifeguard would sink
      // on to the sea floor instead of floating at the swim height.
      if (body->velocity.y < 0) body->velocity.y = 0;
    }
    if (!waterState) {
      waterState = true;
      OnWaterStateChanged.Raise(true);
    }
  } else if (y > _swimYPosition + kLeaveWaterBand) {
    if (speed->Water) {
      SetHeroAnimation(false);
      if (GameObject* vfx = _waterVFX.Get()) vfx->SetActive(false);
      speed->Water = false;
      if (Rigidbody* body = _rigidbody.Get()) body->useGravity = true;
      if (waterState) {
        waterState = false;
        OnWaterStateChanged.Raise(false);
      }
    }
    // Also runs on the step that leaves the water: coming out below _slowYPosition goes straight
    // to semi-water, while at or above it the flag is already off and nothing is raised.
    if (y < _slowYPosition && !speed->SemiWater) {
      speed->SemiWater = true;
      OnSemiWaterStateChanged.Raise(true);
    } else if (y >= _slowYPosition && speed->SemiWater) {
      speed->SemiWater = false;
      OnSemiWaterStateChanged.Raise(false);
    }
  }
}

void AgentInWaterController::HashState(StateHash& hash) const { hash.Add(waterState); }

}  // namespace tw
