/*
 * Draws a two-point line from a source object to the current target and keeps a marker over the
 * target. ShowRoute stores the target and switches the object on; Update then works out both ends
 * each frame, so either may move. Passing null does not hide the route at once: the next Update
 * finds no target and switches the object off.
 */
#include "economy/MoneyRouteController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/presentation/ShapeRenderer.h"

namespace tw {

void MoneyRouteController::Awake() {
  // Gaps of 1 and 2 need a distance above 3, kept as 9 so that Update compares squared lengths
  // without a square root.
  const float gaps = offsetFromSource + offsetFromTarget;
  minDistanceSquared = gaps * gaps;
  if (LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(static_cast<int>(points.size()));
  gameObject().SetActive(false);
}

void MoneyRouteController::ShowRoute(Transform* newTarget, bool showMarker, Vec3 offset) {
  target = newTarget ? &newTarget->gameObject() : nullptr;
  if (newTarget) gameObject().SetActive(true);
  if (GameObject* marker = targetMarker.Get()) marker->SetActive(showMarker);
  markerOffset = offset;
  targetRenderer = newTarget ? newTarget->gameObject().GetComponentInChildren<ShapeRenderer>() : nullptr;
}

Vec3 MoneyRouteController::TargetPoint() const {
  if (const ShapeRenderer* shape = targetRenderer.Get()) return shape->WorldCenter();
  if (const GameObject* t = target.Get()) return t->transform().Position();
  return {};
}

void MoneyRouteController::Update() {
  const GameObject* from = source.Get();
  if (!target || !from) {
    // The target went with its object: nothing left to point at.
    if (!target) gameObject().SetActive(false);
    return;
  }
  const Vec3 to = TargetPoint();
  const Vec3 start = from->transform().Position();
  const Vec3 delta = to - start;
  const bool longEnough = delta.SqrMagnitude() > minDistanceSquared;
  if (LineRenderer* line = lineRenderer.Get()) {
    line->gameObject().SetActive(longEnough);
    if (longEnough) {
      // Past the length test delta cannot be zero, so it has a direction, and the two shortened
      // ends cannot cross.
      const Vec3 u = delta.Normalized();
      points[0] = start + u * offsetFromSource;
      points[1] = to - u * offsetFromTarget;
      line->SetPosition(0, points[0]);
      line->SetPosition(1, points[1]);
    }
  }
  if (GameObject* marker = targetMarker.Get(); marker && marker->ActiveInHierarchy())
    marker->transform().SetPosition(to + markerOffset);
}

}  // namespace tw
