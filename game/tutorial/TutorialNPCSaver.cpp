/*
 * Guides the lifeguard to the shore with a marker. StartTutorial() waits for the first change of
 * the drowned count, which detaches the marker, routes to it and enables the component.
 * FixedUpdate() then searches for a shore point every half second and glides the marker towards
 * it, until the lifeguard rises above water height and the component switches itself off.
 */
#include "tutorial/TutorialNPCSaver.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "rescue/DrownedStackController.h"
#include "tutorial/TutorialRouteController.h"

namespace tw {

namespace {
void SetFieldActive(GameObject* field, bool active) {
  if (field) field->SetActive(active);
}
}  // namespace

void TutorialNPCSaver::Awake() {
  SetFieldActive(_tutorField.Get(), false);
  // Keeps FixedUpdate() from running until PickedUp() enables the component.
  SetEnabled(false);
}

void TutorialNPCSaver::OnDestroy() { countChanged_.Reset(); }

void TutorialNPCSaver::StartTutorial() {
  countChanged_ = DrownedStackController::OnDrownedCountChanged.Subscribe([this](int) { PickedUp(); });
}

void TutorialNPCSaver::PickedUp() {
  countChanged_.Reset();
  GameObject* field = _tutorField.Get();
  // From now on the marker stays on the shore instead of following the lifeguard.
  if (field) field->transform().SetParent(nullptr, true);
  if (TutorialRouteController* route = TutorialRouteController::Instance())
    route->ShowRoute(field ? &field->transform() : nullptr, true, Vec3{});
  // Makes the first FixedUpdate() search at once, so a target exists before the marker is placed.
  _nextTime = 0;
  SetEnabled(true);
}

Vec3 TutorialNPCSaver::SearchShorePoint() const {
  const Vec3 p = transform().Position();
  const Vec3 origin{p.x, kLeftWaterHeight, p.z};
  // The ray runs level from the lifeguard towards the world origin: from x 30, z 40 its direction
  // is about (-0.6, 0, -0.8).
  const Vec3 toCentre = -origin.Normalized();
  RaycastHit hit;
  if (Physics::Raycast(origin, toCentre, Physics::Infinity, _mask.value, &hit) && hit.collider &&
      hit.collider->gameObject().Layer() == kShoreLayer)
    return hit.point;
  return Vec3{};
}

void TutorialNPCSaver::FixedUpdate() {
  const double now = Time::Get().TimeSinceStart();
  GameObject* fieldObject = _tutorField.Get();
  Transform* field = fieldObject ? &fieldObject->transform() : nullptr;
  if (now > _nextTime) {
    _nextTime = now + kSearchInterval;
    if (transform().Position().y > kLeftWaterHeight) {
      // Ashore: the guide's work is done.
      SetFieldActive(fieldObject, false);
      if (TutorialRouteController* route = TutorialRouteController::Instance()) route->HideRoute();
      SetEnabled(false);
      return;
    }
    _target = SearchShorePoint();
  }
  if (!field) return;
  if (field->gameObject().ActiveSelf()) {
    // The share of the remaining distance covered per step: 0.2 at a step of 0.02 s. The clamp
    // prevents overshooting on long steps.
    const float k = std::clamp(Time::Get().FixedDeltaTime() * 10.0f, 0.0f, 1.0f);
    const Vec3 at = field->Position();
    field->SetPosition(at + (_target - at) * k);
    const float length = _target.Magnitude();
    const Vec3 u = length > 1e-5f ? _target / length : Vec3{};
    if (!field->Children().empty()) {
      Transform* piece = field->Children().front();
      const Vec3 from = piece->Position();
      // The second piece aims 2 units nearer the origin and 0.4 higher: for a target of (30, 0,
      // 40) that is (28.8, 0.4, 38.4).
      piece->SetPosition(from + (_target - u * 2.0f + Vec3{0, 0.4f, 0} - from) * k);
    }
  } else {
    // A hidden marker is placed straight on the target, so it does not glide in from its old
    // position.
    field->gameObject().SetActive(true);
    field->SetPosition(_target);
  }
}

void TutorialNPCSaver::HashState(StateHash& hash) const { hash.Add(_nextTime).Add(_target); }

}  // namespace tw
