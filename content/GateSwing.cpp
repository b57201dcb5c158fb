#include "content/GateSwing.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace tw::content {

namespace {
// A fence finished in the first moments of a beach was restored from the save, not paid now.
constexpr double kRestoredWithin = 0.5;
}  // namespace

void GateSwing::OnEnable() {
  open_ = Time::Get().TimeSinceStart() < kRestoredWithin ? 1.0f : 0.0f;
  Pose();
}

void GateSwing::Update() {
  if (open_ >= 1) return;
  open_ = std::min(1.0f, open_ + Time::Get().DeltaTime() / std::max(seconds, 0.01f));
  Pose();
}

void GateSwing::Pose() {
  // Eased, so the leaves start with a push and settle against their posts.
  const float t = 1 - (1 - open_) * (1 - open_);
  if (GameObject* h = leftHinge.Get()) h->transform().SetLocalRotation(Quat::Euler(0, openDegrees * t, 0));
  if (GameObject* h = rightHinge.Get()) h->transform().SetLocalRotation(Quat::Euler(0, -openDegrees * t, 0));
}

}  // namespace tw::content
