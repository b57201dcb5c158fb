/*
 * Draws a guidance line between two objects and keeps a marker over the target. ShowRoute stores
 * the target and switches this object on or off; Update then recomputes the end points from the
 * current positions. Awake must run before Update, because it sizes the point list and derives the
 * shortest distance at which a line is drawn.
 */
#include "tutorial/TutorialRouteController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/presentation/ShapeRenderer.h"

namespace tw {

void TutorialRouteController::Awake() {
  // With both offsets at 1.5 the reach is 3 and the stored square 9, so Update compares squared
  // lengths without a root. Offsets changed after Awake do not alter this threshold.
  const float reach = offsetFromSource + offsetFromTarget;
  minDistanceSquared = reach * reach;
  // The two points live for the route's whole life: the per-frame update only writes them.
  points.assign(2, Vec3{});
  if (LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(2);
  gameObject().SetActive(false);
}

void TutorialRouteController::OnDestroy() {
  points.clear();
  points.shrink_to_fit();
}

void TutorialRouteController::ShowRoute(Transform* target, bool showMarker, Vec3 offset) {
  target_ = target ? &target->gameObject() : nullptr;
  gameObject().SetActive(target != nullptr);
  if (GameObject* marker = targetMarker.Get()) marker->SetActive(showMarker);
  markerOffset = offset;
  targetRenderer = target ? target->gameObject().GetComponentInChildren<ShapeRenderer>(true) : nullptr;
}

// The marker flag is true here, so the marker's own active state is left on.
void TutorialRouteController::HideRoute() { ShowRoute(nullptr, true, Vec3{}); }

Transform* TutorialRouteController::Target() const {
  GameObject* t = target_.Get();
  return t ? &t->transform() : nullptr;
}

Vec3 TutorialRouteController::TargetPoint() const {
  // A shape's centre is preferred to the object's position, which need not lie in its middle.
  if (const ShapeRenderer* shape = targetRenderer.Get()) return shape->WorldCenter();
  const GameObject* t = target_.Get();
  return t ? t->transform().Position() : Vec3{};
}

void TutorialRouteController::Update() {
  GameObject* from = source.Get();
  if (!target_.Get() || !from) return;
  const Vec3 t = TargetPoint();
  const Vec3 s = from->transform().Position();
  const Vec3 between = t - s;
  LineRenderer* line = lineRenderer.Get();
  // Beyond the reach the shortened ends cannot cross, and the vector to normalize is not zero. At
  // distance 10 with offsets of 1.5 the line runs from 1.5 to 8.5.
  if (between.SqrMagnitude() > minDistanceSquared) {
    const Vec3 d = between.Normalized();
    points[0] = s + d * offsetFromSource;
    points[1] = t - d * offsetFromTarget;
    if (line) {
      line->gameObject().SetActive(true);
      line->SetPosition(0, points[0]);
      line->SetPosition(1, points[1]);
    }
  } else if (line) {
    line->gameObject().SetActive(false);
  }
  // The marker follows the target even when the line is hidden for being too short.
  if (GameObject* marker = targetMarker.Get(); marker && marker->ActiveInHierarchy())
    marker->transform().SetPosition(t + markerOffset);
}

void TutorialRouteController::HashState(StateHash& hash) const {
  hash.Add(markerOffset.x).Add(markerOffset.y).Add(markerOffset.z).Add(target_.Get() != nullptr);
}

}  // namespace tw
