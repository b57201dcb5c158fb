#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/math/Vec.h"

namespace tw {

class GameObject;
class LineRenderer;
class ShapeRenderer;
class Transform;

// A route drawn on the ground from `source` (the lifeguard) to a target, with gaps at both ends
// and an optional marker over the target. The line shows only while the target is farther than
// the two gaps together; the marker stays. Nothing in the game logic calls it: it is there for
// scene wiring.
class MoneyRouteController : public Component, public SceneInstance<MoneyRouteController, InstancePolicy::LatestWins> {
 public:
  // The start of the route (the lifeguard's object).
  Ref<GameObject> source;
  Ref<LineRenderer> lineRenderer;
  Ref<GameObject> targetMarker;
  float offsetFromSource = 0;
  float offsetFromTarget = 0;

  void ShowRoute(Transform* target, bool showMarker, Vec3 offset);
  void HideRoute() { ShowRoute(nullptr, true, {}); }

  Transform* Target() const { return target ? &target->transform() : nullptr; }
  float MinDistanceSquared() const { return minDistanceSquared; }
  // The point the route ends at: the centre of the target's first shape, else its position.
  Vec3 TargetPoint() const;

  void Awake() override;
  void Update() override;

 private:
  Ref<GameObject> target;
  Ref<ShapeRenderer> targetRenderer;
  std::array<Vec3, 2> points{};
  float minDistanceSquared = 0;
  Vec3 markerOffset{};
};

}  // namespace tw
