#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/math/Vec.h"

namespace tw {

class GameObject;
class LineRenderer;
class ShapeRenderer;
class Transform;

// The guidance route: a line from the lifeguard to a target, with a marker over the target. One
// shared object: each ShowRoute replaces the previous target, and HideRoute by anyone hides it.
class TutorialRouteController : public Component,
                                public SceneInstance<TutorialRouteController, InstancePolicy::LatestWins> {
 public:
  // The objects whose transforms are used.
  Ref<GameObject> source;
  Ref<LineRenderer> lineRenderer;
  Ref<GameObject> targetMarker;
  float offsetFromSource = 1.5f;
  float offsetFromTarget = 1.5f;

  // A target of none hides the route.
  void ShowRoute(Transform* target, bool showMarker, Vec3 offset);
  void HideRoute();

  Transform* Target() const;
  Vec3 MarkerOffset() const { return markerOffset; }
  float MinDistanceSquared() const { return minDistanceSquared; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void HashState(StateHash& hash) const override;

 private:
  Vec3 TargetPoint() const;

  Ref<GameObject> target_;
  Ref<ShapeRenderer> targetRenderer;
  float minDistanceSquared = 0;
  Vec3 markerOffset{};
  std::vector<Vec3> points;
};

}  // namespace tw
