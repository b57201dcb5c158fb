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
struct RectTransform::Affine {
  Vec2 x{1, 0}, y{0, 1}, o{0, 0};

  Vec2 Linear(Vec2 p) const { return x * p.x + y * p.y; }
  Vec2 operator()(Vec2 p) const { return Linear(p) + o; }
  // `inner` first, then this.
  Affine After(const Affine& inner) const { return {Linear(inner.x), Linear(inner.y), (*this)(inner.o)}; }
  bool Inverse(Vec2 p, Vec2& out) const {
    const float det = x.x * y.y - y.x * x.y;
    if (det == 0 || !std::isfinite(det)) return false;
    const Vec2 q = p - o;
    out = {(q.x * y.y - q.y * y.x) / det, (q.y * x.x - q.x * x.y) / det};
    return true;
  }
};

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
  if (IsWorldSpaceRoot()) return {};
  const Screen& screen = Screen::Get();
  float s = RootScale();
  return {0, 0, screen.Width() / s, screen.Height() / s};
}

Rect RectTransform::RectIn(const Rect& parent) const {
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

void RectTransform::SetLocalPosition(Vec2 p) { anchoredPosition += p - LocalPosition(); }

RectTransform::Affine RectTransform::ToScreen(Rect& own, bool& invertible) const {
  Affine toScreen;  // the parent's local space to screen pixels
  Rect parent;
  const RectTransform* parentRect = ParentRect();
  const bool worldRoot = !parentRect && IsWorldSpaceRoot();
  if (parentRect) {
    toScreen = parentRect->ToScreen(parent, invertible);
  } else if (worldRoot) {
    invertible = false;
    if (Camera* camera = Camera::Main()) {
      auto* canvas = gameObject().GetComponent<Canvas>();
      const float k = camera->PixelsPerUnit() * (canvas ? canvas->worldUnitsPerUnit : 0.01f);
      const Vec3 anchor = camera->WorldToScreenPoint(transform().Position());
      toScreen = {{k, 0}, {0, k}, {anchor.x, anchor.y}};
      invertible = k > 0;
    }
  } else {
    parent = ParentLocalRect();
    const float k = RootScale();
    toScreen = {{k, 0}, {0, k}, {0, 0}};
    invertible = true;
  }
  own = RectIn(parent);
  const Vec3 s = transform().LocalScale();
  if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) invertible = false;
  Affine toParent{{s.x, 0}, {0, s.y}, PositionIn(parent)};
  // World-space roots always face the top-down camera; their rotation is ignored.
  if (!worldRoot) {
    const Quat q = transform().LocalRotation();
    const Vec3 rx = q * Vec3{s.x, 0, 0}, ry = q * Vec3{0, s.y, 0};
    toParent.x = {rx.x, rx.y};
    toParent.y = {ry.x, ry.y};
  }
  return toScreen.After(toParent);
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const {
  Rect own;
  bool invertible;
  return ToScreen(own, invertible)(local);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Rect own;
  bool invertible;
  const Affine m = ToScreen(own, invertible);
  return invertible && m.Inverse(screen, local);
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  Rect r;
  bool invertible;
  const Affine m = ToScreen(r, invertible);
  out[0] = m({r.xMin(), r.yMin()});
  out[1] = m({r.xMin(), r.yMax()});
  out[2] = m({r.xMax(), r.yMax()});
  out[3] = m({r.xMax(), r.yMin()});
}

Rect RectTransform::ScreenRect() const {
  Vec2 c[4];
  GetScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Rect own;
  bool invertible;
  const Affine m = ToScreen(own, invertible);
  Vec2 local;
  return invertible && m.Inverse(screen, local) && own.Contains(local);
}

Vec2 RectTransform::ScreenScale() const {
  Rect own;
  bool invertible;
  const Affine m = ToScreen(own, invertible);
  return {m.x.Magnitude(), m.y.Magnitude()};
}

float RectTransform::ScreenRotation() const {
  Rect own;
  bool invertible;
  const Vec2 d = ToScreen(own, invertible).x;
  return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
}

}  // namespace tw
