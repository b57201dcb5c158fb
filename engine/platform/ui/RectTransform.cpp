#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Canvas.h"

namespace tw {
namespace {
Vec2 Rotate(const Quat& q, Vec2 p) {
  Vec3 r = q * Vec3{p.x, p.y, 0};
  return {r.x, r.y};
}
}  // namespace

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

Vec2 RectTransform::ToParentIn(const Rect& parent, Vec2 p) const {
  Vec3 s = transform().LocalScale();
  Vec2 q{p.x * s.x, p.y * s.y};
  // World-space roots always face the top-down camera; their rotation is ignored.
  if (!IsRoot() || !IsWorldSpaceRoot()) q = Rotate(transform().LocalRotation(), q);
  return q + PositionIn(parent);
}

Vec2 RectTransform::LocalToParent(Vec2 p) const { return ToParentIn(ParentLocalRect(), p); }

bool RectTransform::ParentToLocal(Vec2 p, Vec2& out) const {
  Vec3 s = transform().LocalScale();
  if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) return false;
  Vec2 q = p - LocalPosition();
  if (!IsRoot() || !IsWorldSpaceRoot()) q = Rotate(Quat::Inverse(transform().LocalRotation()), q);
  out = {q.x / s.x, q.y / s.y};
  return true;
}

Vec2 RectTransform::RootToScreen(Vec2 p) const {
  if (!IsWorldSpaceRoot()) return p * RootScale();
  Camera* camera = Camera::Main();
  if (!camera) return p;
  auto* canvas = gameObject().GetComponent<Canvas>();
  float unitsPerUnit = canvas ? canvas->worldUnitsPerUnit : 0.01f;
  Vec3 anchor = camera->WorldToScreenPoint(transform().Position());
  return Vec2{anchor.x, anchor.y} + p * (camera->PixelsPerUnit() * unitsPerUnit);
}

bool RectTransform::ScreenToRoot(Vec2 s, Vec2& out) const {
  if (!IsWorldSpaceRoot()) {
    out = s / RootScale();
    return true;
  }
  Camera* camera = Camera::Main();
  if (!camera) return false;
  auto* canvas = gameObject().GetComponent<Canvas>();
  float unitsPerUnit = canvas ? canvas->worldUnitsPerUnit : 0.01f;
  float k = camera->PixelsPerUnit() * unitsPerUnit;
  if (k <= 0) return false;
  Vec3 anchor = camera->WorldToScreenPoint(transform().Position());
  out = (s - Vec2{anchor.x, anchor.y}) / k;
  return true;
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const {
  const RectTransform* r = this;
  Vec2 p = local;
  while (true) {
    p = r->LocalToParent(p);
    RectTransform* parent = r->ParentRect();
    if (!parent) return r->RootToScreen(p);
    r = parent;
  }
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  Vec2 inParent;
  if (RectTransform* parent = ParentRect()) {
    if (!parent->ScreenPointToLocalPoint(screen, inParent)) return false;
  } else if (!ScreenToRoot(screen, inParent)) {
    return false;
  }
  return ParentToLocal(inParent, local);
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  // Each level's rectangle worked out once, from the root down: point by point, every level
  // would ask all its parents for theirs again (the interface measures its badges each frame).
  constexpr int kMaxDepth = 32;
  const RectTransform* chain[kMaxDepth];
  Rect parents[kMaxDepth];  // the rectangle each level is laid out in
  int depth = 0;
  for (const RectTransform* r = this; r; r = r->ParentRect()) {
    if (depth == kMaxDepth) {
      // Deeper than any interface here: the plain way.
      const Rect r0 = LocalRect();
      out[0] = LocalToScreenPoint({r0.xMin(), r0.yMin()});
      out[1] = LocalToScreenPoint({r0.xMin(), r0.yMax()});
      out[2] = LocalToScreenPoint({r0.xMax(), r0.yMax()});
      out[3] = LocalToScreenPoint({r0.xMax(), r0.yMin()});
      return;
    }
    chain[depth++] = r;
  }
  parents[depth - 1] = chain[depth - 1]->ParentLocalRect();
  for (int i = depth - 2; i >= 0; --i) parents[i] = chain[i + 1]->RectIn(parents[i + 1]);
  const Rect r = RectIn(parents[0]);
  out[0] = {r.xMin(), r.yMin()};
  out[1] = {r.xMin(), r.yMax()};
  out[2] = {r.xMax(), r.yMax()};
  out[3] = {r.xMax(), r.yMin()};
  for (int i = 0; i < depth; ++i)
    for (int k = 0; k < 4; ++k) out[k] = chain[i]->ToParentIn(parents[i], out[k]);
  for (int k = 0; k < 4; ++k) out[k] = chain[depth - 1]->RootToScreen(out[k]);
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
  Vec2 local;
  return ScreenPointToLocalPoint(screen, local) && LocalRect().Contains(local);
}

Vec2 RectTransform::ScreenScale() const {
  Vec2 o = LocalToScreenPoint({0, 0});
  return {(LocalToScreenPoint({1, 0}) - o).Magnitude(), (LocalToScreenPoint({0, 1}) - o).Magnitude()};
}

float RectTransform::ScreenRotation() const {
  Vec2 d = LocalToScreenPoint({1, 0}) - LocalToScreenPoint({0, 0});
  return std::atan2(d.y, d.x) * Mathf::Rad2Deg;
}

}  // namespace tw
