/*
 * Derives the shark's horizontal speed from how far its transform moved since the last frame, and
 * lets that one eased speed set both the pace and the width of the tail's sine swing. The dorsal
 * fin follows the shark's state instead.
 */
#include "content/SharkSway.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "sharks/SharkController.h"

namespace tw::content {

void SharkSway::Start() { lastPosition_ = transform().Position(); }

void SharkSway::LateUpdate() {
  const float dt = Time::Get().DeltaTime();
  const Vec3 now = transform().Position();
  if (dt > 0) {
    Vec3 moved = now - lastPosition_;
    moved.y = 0;
    // Eased, so a frame without movement does not freeze the tail mid-swing.
    const float k = 1 - std::exp(-dt / 0.3f);
    speed_ += (moved.Magnitude() / dt - speed_) * k;
  }
  lastPosition_ = now;
  // Accumulated step by step, so a change of speed alters the pace without making the tail jump.
  phase_ = std::fmod(phase_ + dt * (restRate + ratePerSpeed * speed_) * 2 * Mathf::PI, 2 * Mathf::PI);
  // At rest 0.35 of maxSwayDegrees (9.8 of 28); full width from speed 6.5.
  const float reach = std::clamp(0.35f + speed_ / 10.0f, 0.35f, 1.0f);
  sway_ = std::sin(phase_) * maxSwayDegrees * reach;
  if (GameObject* t = tail.Get()) t->transform().SetLocalRotation(Quat::Euler(0, sway_, 0));
  if (GameObject* fin = dorsalFin.Get()) {
    const SharkController* s = shark.Get();
    const bool patrolling = !s || IsFree(s->CurrentState());
    if (fin->ActiveSelf() != patrolling) fin->SetActive(patrolling);
  }
}

}  // namespace tw::content
