/*
 * Lays out interface rectangles and maps them to screen pixels. Size and position come from the
 * parent's rectangle, so a query climbs to the root, which starts from the screen or the main
 * camera, and Place then adds one level at a time on the way back down. The screen queries all
 * read the resulting ScreenMap. Maps are not stored here, so code visiting a whole tree should
 * pass each parent's map to MapUnder.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Screen.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformRegistry.h"

namespace tw {

bool RectTransform::ScreenMap::Inverse(Vec2 screen, Vec2& local) const {
  // Solves the 2x2 system by Cramer's rule. When the answer is false, `local` is left untouched.
  const float det = x.x * y.y - y.x * x.y;
  if (!invertible || det == 0 || !std::isfinite(det)) return false;
  const Vec2 q = screen - o;
  local = {(q.x * y.y - q.y * y.x) / det, (q.y * x.x - q.x * x.y) / det};
  return true;
}

bool RectTransform::ScreenMap::Contains(Vec2 screen) const {
  Vec2 local;
  return Inverse(screen, local) && own.Contains(local);
}

void RectTransform::Awake() { scene().System<RectTransformRegistry>().Add(*this); }

void RectTransform::OnDestroy() {
  if (auto* registry = scene().FindSystem<RectTransformRegistry>()) registry->Remove(*this);
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

// Only the direct parent counts: below an object without a RectTransform this is a root, and with
// no Canvas of its own it is a world-space one.
RectTransform* RectTransform::ParentRect() const {
  Transform* p = transform().Parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsWorldSpaceRoot() const {
  if (ParentRect()) return false;
  if (auto* canvas = gameObject().GetComponent<Canvas>()) return canvas->renderMode == CanvasRenderMode::WorldSpace;
  return transform().Parent() != nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  const RectTransform* r = this;
  while (RectTransform* p = r->ParentRect()) r = p;
  return r->gameObject().GetComponent<Canvas>();
}

float RectTransform::RootScale() const {
  if (auto* canvas = gameObject().GetComponent<Canvas>()) return canvas->EffectiveScaleFactor();
  return 1.0f;
}

Rect RectTransform::ParentLocalRect() const {
  if (RectTransform* p = ParentRect()) return p->LocalRect();
  // An empty parent makes the anchors drop out, so sizeDelta alone gives a world-space root its
  // size.
  if (IsWorldSpaceRoot()) return {};
  const Screen& screen = Screen::Get();
  float s = RootScale();
  return {0, 0, screen.Width() / s, screen.Height() / s};
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // With a parent 800 wide, anchors 0.25 to 0.75 and sizeDelta 20, w is 420; pivot 0.5 then puts
  // the left edge at -210.
  float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Rect RectTransform::LocalRect() const { return RectIn(ParentLocalRect()); }

Vec2 RectTransform::PositionIn(const Rect& parent) const {
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return Vec2{parent.x + parent.width * ax, parent.y + parent.height * ay} + anchoredPosition;
}

Vec2 RectTransform::LocalPosition() const { return PositionIn(ParentLocalRect()); }

void RectTransform::SetLocalPosition(Vec2 p) { SetLocalPositionIn(p, ParentLocalRect()); }

RectTransform::ScreenMap RectTransform::MapToScreen() const {
  if (const RectTransform* parent = ParentRect()) return MapUnder(parent->MapToScreen());
  // A root: laid out in the screen (overlay), or hung at its object's place seen through the
  // camera, in a rectangle of no size.
  ScreenMap screen;
  const bool worldRoot = IsWorldSpaceRoot();
  if (worldRoot) {
    // Without a main camera this stays false, so Inverse and Contains fail, yet Corners still
    // returns numbers from the default axes.
    screen.invertible = false;
    if (Camera* camera = Camera::Main()) {
      auto* canvas = gameObject().GetComponent<Canvas>();
      const float k = camera->PixelsPerUnit() * (canvas ? canvas->worldUnitsPerUnit : 0.01f);
      const Vec3 anchor = camera->WorldToScreenPoint(transform().Position());
      screen.x = {k, 0};
      screen.y = {0, k};
      screen.o = {anchor.x, anchor.y};
      screen.invertible = k > 0;
    }
  } else {
    const float k = RootScale();
    // A 1920 pixel wide screen at scale 2 is a parent 960 units wide; the axes multiply by 2 again
    // to reach pixels.
    screen.own = ParentLocalRect();
    screen.x = {k, 0};
    screen.y = {0, k};
  }
  return Place(screen, worldRoot);
}

RectTransform::ScreenMap RectTransform::Place(const ScreenMap& parent, bool worldRoot) const {
  ScreenMap m;
  m.own = RectIn(parent.own);
  const Vec3 s = transform().LocalScale();
  m.invertible = parent.invertible && std::fabs(s.x) >= 1e-12f && std::fabs(s.y) >= 1e-12f;
  Vec2 ax{s.x, 0}, ay{0, s.y};
  // World-space roots always face the top-down camera; their rotation is ignored. Most of the
  // interface is not turned at all.
  if (const Quat q = transform().LocalRotation(); !worldRoot && !(q == Quat::Identity())) {
    // Scale is applied before rotation, and dropping z flattens a tilted element onto the view
    // plane.
    const Vec3 rx = q * Vec3{s.x, 0, 0}, ry = q * Vec3{0, s.y, 0};
    ax = {rx.x, rx.y};
    ay = {ry.x, ry.y};
  }
  // Axes are directions, so they skip the parent's offset; only the origin takes it. The origin
  // also ignores this object's own scale and rotation, which keeps the pivot in place when either
  // changes.
  m.x = parent.Linear(ax);
  m.y = parent.Linear(ay);
  m.o = parent(PositionIn(parent.own));
  return m;
}

void RectTransform::ScreenMap::Corners(Vec2 out[4]) const {
  const ScreenMap& m = *this;
  out[0] = m({own.xMin(), own.yMin()});
  out[1] = m({own.xMin(), own.yMax()});
  out[2] = m({own.xMax(), own.yMax()});
  out[3] = m({own.xMax(), own.yMin()});
}

Rect RectTransform::ScreenMap::Bounds() const {
  Vec2 c[4];
  Corners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Rotation or a negative scale can make any corner the outermost, so all four are compared.
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const { MapToScreen().Corners(out); }

Rect RectTransform::ScreenRect() const { return MapToScreen().Bounds(); }

Vec2 RectTransform::ScreenScale() const {
  const ScreenMap m = MapToScreen();
  // Axis lengths carry no sign, so a mirrored element reports a positive scale.
  return {m.x.Magnitude(), m.y.Magnitude()};
}

float RectTransform::ScreenRotation() const {
  const Vec2 d = MapToScreen().x;
  // The angle of the mapped x axis, within -180 to 180; a negative x scale alone reads as a half
  // turn.
  return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
}

}  // namespace tw
