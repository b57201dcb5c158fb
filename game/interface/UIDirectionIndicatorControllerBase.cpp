#include "interface/UIDirectionIndicatorControllerBase.h"

#include <cmath>

#include "core/GAMEPLAY_CONSTANTS.h"
#include "interface/IndicatorGeometry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tw {

namespace {
// The normalised straight-line blend of two rotations, the shorter way round.
Quat Nlerp(Quat a, Quat b, float t) {
  // A quaternion and its negative are the same rotation; flipping one on a negative dot product
  // keeps the blend on the shorter arc.
  if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return q.Normalized();
}
}  // namespace

void UIDirectionIndicatorControllerBase::Awake() {
  selfRectTransform = gameObject().GetComponent<RectTransform>();
  mainCamera = Camera::Main();
  if (!playerOrigin) playerOrigin = scene().FindWithTag(GAMEPLAY_CONSTANTS::PLAYER_TAG);
  if (Image* second = secondImage.Get()) second->color.a = 0;
}

void UIDirectionIndicatorControllerBase::Update() { DoTargetingLogicInUpdate(false); }

void UIDirectionIndicatorControllerBase::SetTarget(GameObject* newTarget) {
  // Full timers make Progress return 1, so the rotation and offset reach their goals within this
  // call.
  target = newTarget;
  rotationTimeCurrent = rotationTime;
  offsetTimeCurrent = offsetTime;
  DoTargetingLogicInUpdate(true);
}

Quat UIDirectionIndicatorControllerBase::EdgeRotation() const {
  const Vec2 goal{-direction.x, -direction.z};
  // Zero when the target is straight above or below the lifeguard, or on the same spot: there is
  // no direction to point in.
  if (goal.SqrMagnitude() <= 0) return Quat::Identity();
  // The angle about the view axis that takes (0, 1) onto the goal.
  const float degrees = std::atan2(-goal.x, goal.y) * Mathf::Rad2Deg;
  // A target along +x gives the goal (-1, 0) and atan2(1, 0), 90 degrees: up turns to the left, so
  // down points right.
  return Quat::AngleAxis(degrees, {0, 0, 1});
}

void UIDirectionIndicatorControllerBase::DoTargetingLogicInUpdate(bool isInitial) {
  GameObject* t = target.Get();
  RectTransform* self = selfRectTransform.Get();
  RectTransform* parent = self ? self->ParentRect() : nullptr;
  if (t && self && parent) {
    if (!mainCamera) mainCamera = Camera::Main();
    if (!playerOrigin) playerOrigin = scene().FindWithTag(GAMEPLAY_CONSTANTS::PLAYER_TAG);
    Camera* camera = mainCamera.Get();
    GameObject* player = playerOrigin.Get();
    const Vec3 targetPosition = t->transform().Position();
    const Vec3 playerPosition = player ? player->transform().Position() : targetPosition;

    // 2-3. The direction and the distance from the lifeguard.
    const Vec3 toTarget = targetPosition - playerPosition;
    const float length = toTarget.Magnitude();
    direction = length > 0.00001f ? toTarget / length : Vec3{};
    direction.y = 0;
    distanceToTarget = length;

    // 4-5. The point aimed at and the size.
    const Vec3 anchor = indicator::AnchorFor(playerPosition, targetPosition);
    const float scale =
        indicator::ScaleForDistance(distanceToTarget, minDistanceToScale, maxDistanceToScale, minScale, maxScale);
    transform().SetLocalScale({scale, scale, 1});

    // 6-8. Onto the screen and into the parent's rectangle.
    if (camera) {
      const Vec3 s = camera->WorldToScreenPoint(anchor);
      targetScreenPosition = {s.x, s.y};
    }
    rotationTimeCurrent = std::min(rotationTimeCurrent + Time::Get().DeltaTime(), rotationTime);
    offsetTimeCurrent = std::min(offsetTimeCurrent + Time::Get().DeltaTime(), offsetTime);
    // The parent's way to the screen, once: its rectangle, and the way back into it.
    const RectTransform::ScreenMap parentMap = parent->MapToScreen();
    Vec2 local{};
    parentMap.Inverse(targetScreenPosition, local);

    // 9. Edge mode or not; a switch restarts both easings, except at the first placement.
    const Rect& parentRect = parentMap.own;
    const bool offscreen =
        indicator::IsOffscreen(self->RectIn(parentRect), scale, local + onScreenOffset, parentRect);
    if (offscreen != isOffscreen) {
      if (!isInitial) {
        rotationTimeCurrent = 0;
        offsetTimeCurrent = 0;
      }
      isOffscreen = offscreen;
    }

    // 10. Turn towards the goal; the fill graphic stays upright.
    const Quat goal = isOffscreen ? EdgeRotation() : Quat::Identity();
    const float turn = indicator::Progress(rotationTimeCurrent, rotationTime);
    transform().SetLocalRotation(Nlerp(transform().LocalRotation(), goal, turn));
    if (Image* filler = fillerImage.Get(); filler && &filler->gameObject() != &gameObject())
      filler->transform().SetRotation(Quat::Identity());

    // 11. Ease the offset.
    const Vec2 offsetGoal = isOffscreen ? Vec2{} : onScreenOffset;
    offset += (offsetGoal - offset) * indicator::Progress(offsetTimeCurrent, offsetTime);

    // 12. Place it, on the parent's edge in edge mode.
    const Vec2 p = local + offset;
    Vec2 crossing;
    if (isOffscreen && indicator::RectCrossing({0, 0}, p, parentRect, crossing)) {
      self->SetLocalPositionIn(crossing, parentRect);
      offset = crossing - p;
    } else {
      self->SetLocalPositionIn(p, parentRect);
    }
  }
  // 13. The fill.
  if (Image* filler = fillerImage.Get()) filler->SetFillAmount(GetFillAmount());
}

}  // namespace tw
