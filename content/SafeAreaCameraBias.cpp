#include "content/SafeAreaCameraBias.h"

#include <algorithm>
#include <cmath>

#include "interface/InterfaceSafeArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/CameraFollow.h"
#include "tutorial/TutorialRouteController.h"

namespace tw::content {

namespace {
// The share of the safe area, from each edge, the lifeguard is never moved into.
constexpr float kLifeguardBand = 0.25f;
}  // namespace

void SafeAreaCameraBias::Start() {
  if (CameraFollow* f = follow.Get()) baseOffset_ = f->offset;
}

void SafeAreaCameraBias::LateUpdate() {
  CameraFollow* f = follow.Get();
  Camera* camera = gameObject().GetComponent<Camera>();
  InterfaceSafeArea* safe = InterfaceSafeArea::Instance();
  if (!f || !camera || !safe) return;
  Vec2 goal{};
  const TutorialRouteController* route = TutorialRouteController::Instance();
  const Transform* target = route ? route->Target() : nullptr;
  const Transform* guard = f->Follow();
  const float ppu = camera->PixelsPerUnit();
  bool inReach = true;
  if (target && guard && ppu > 0) {
    const Rect area = safe->ScreenArea();
    const Vec3 s = camera->WorldToScreenPoint(transform().Position());
    const Vec2 centre{s.x, s.y};
    // Where the camera would look without a shift, and where the two points would fall then.
    const Vec3 unshifted = guard->Position() + f->Lead();
    const Vec3 t = target->Position() + route->MarkerOffset(), l = guard->Position();
    const Vec2 tp = centre + Vec2{t.x - unshifted.x, t.z - unshifted.z} * ppu;
    const Vec2 lp = centre + Vec2{l.x - unshifted.x, l.z - unshifted.z} * ppu;
    // Leaning towards it while it is still far off, so it comes into view framed already.
    {
      const float x0 = area.xMin() + margin, x1 = area.xMax() - margin;
      const float y0 = area.yMin() + margin, y1 = area.yMax() - margin;
      Vec2 need{tp.x - std::clamp(tp.x, x0, x1), tp.y - std::clamp(tp.y, y0, y1)};
      // Never so far that the lifeguard leaves the middle of the area.
      const float gx = std::max(margin, area.width * kLifeguardBand), gy = std::max(margin, area.height * kLifeguardBand);
      const Vec2 wanted = need;
      need.x = std::clamp(need.x, lp.x - (area.xMax() - gx), lp.x - (area.xMin() + gx));
      need.y = std::clamp(need.y, lp.y - (area.yMax() - gy), lp.y - (area.yMin() + gy));
      inReach = need.x == wanted.x && need.y == wanted.y;
      goal = need / ppu;
    }
  }
  // Framed once the shift has caught up with a goal that needs no compromise.
  safe->tutorialTargetInReach = inReach && (goal - bias_).SqrMagnitude() < 0.25f;
  const float dt = Time::Get().DeltaTime();
  const float k = smoothTime > 0 ? 1 - std::exp(-dt / smoothTime) : 1;
  // A new target is framed at once: eased, it would first show under the panel for a moment.
  const Vec2 step = target != lastTarget_ ? goal - bias_ : (goal - bias_) * k;
  lastTarget_ = target;
  bias_ += step;
  if (step.x != 0 || step.y != 0) transform().SetPosition(transform().Position() + Vec3{step.x, 0, step.y});
  f->offset = baseOffset_ + Vec3{bias_.x, 0, bias_.y};
}

}  // namespace tw::content
