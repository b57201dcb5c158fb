#pragma once
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tw {
class Camera;
class GameObject;
class Image;
class RectTransform;
}  // namespace tw

namespace tw {

// An interface element that marks a target of the world: while the target is on screen it sits
// over it (`onScreenOffset` away); off screen it slides to the edge of its parent rectangle, on the
// line from the parent's pivot towards the target, and turns to point at it. Its size shrinks with
// the target's distance from the lifeguard. Its parent is a full-screen interface rectangle.
class UIDirectionIndicatorControllerBase : public Component {
 public:
  Ref<GameObject> target;
  float rotationTime = 0.5f;
  float offsetTime = 0.5f;
  float minDistanceToScale = 10;
  float maxDistanceToScale = 50;
  float minScale = 0.5f;
  float maxScale = 1;
  Vec2 onScreenOffset{};
  Ref<Image> fillerImage;
  float distanceToTarget = std::numeric_limits<float>::infinity();
  Vec2 targetScreenPosition{};
  bool isOffscreen = false;
  Ref<Image> secondImage;
  Ref<Camera> mainCamera;
  Vec3 direction{};
  Ref<GameObject> playerOrigin;
  float rotationTimeCurrent = 0;
  float offsetTimeCurrent = 0;
  Vec2 offset{};
  Ref<RectTransform> selfRectTransform;

  GameObject* GetTarget() const { return target.Get(); }
  bool IsOffscreen() const { return isOffscreen; }
  RectTransform* SelfRectTransform() const { return selfRectTransform.Get(); }

  // How full the filler image is: 1 here.
  virtual float GetFillAmount() const { return 1; }
  // Which of two overlapping indicators keeps its place, the higher one: a swimmer's by how near
  // its end it is.
  virtual float Urgency() const { return GetFillAmount(); }
  // The placement step: each frame with false, at once with true by SetTarget.
  virtual void DoTargetingLogicInUpdate(bool isInitial);
  // Points it at `newTarget` and places it there at once, without easing.
  virtual void SetTarget(GameObject* newTarget);

  void Awake() override;
  void Update() override;

 private:
  // The rotation of edge mode: its local up axis turned towards (-direction.x, -direction.z),
  // so its local down (where the arrow is drawn) points at the target.
  Quat EdgeRotation() const;
};

}  // namespace tw
