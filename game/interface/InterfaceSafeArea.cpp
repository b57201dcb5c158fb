#include "interface/InterfaceSafeArea.h"

#include <algorithm>
#include <cmath>

#include "interface/DirectionIndicatorManager.h"
#include "interface/UIDirectionIndicatorControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tw {

namespace {

constexpr size_t kExpected = 32;

Rect Box(Vec2 center, Vec2 half) { return Rect::MinMax(center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y); }

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool Active(const RectTransform* r) { return r && r->gameObject().ActiveInHierarchy(); }

// The indicator's badge on screen: centred on its pivot, its sides as scaled (turning aside).
void BadgeOf(const RectTransform::ScreenMap& map, Vec2& center, Vec2& half) {
  Vec2 c[4];
  map.Corners(c);
  center = (c[0] + c[2]) * 0.5f;
  half = {(c[3] - c[0]).Magnitude() * 0.5f, (c[1] - c[0]).Magnitude() * 0.5f};
}

}  // namespace

void InterfaceSafeArea::Awake() {
  placed_.reserve(kExpected);
  blocked_.reserve(kExpected * 2);
  order_.reserve(kExpected);
  badges_.reserve(kExpected);
  panelBoxes_.reserve(kExpected);
}

Rect InterfaceSafeArea::ScreenArea() const {
  const auto* rect = gameObject().GetComponent<RectTransform>();
  return rect ? rect->ScreenRect() : Rect{};
}

bool InterfaceSafeArea::Contains(Vec2 screen, float margin) const {
  const Rect r = ScreenArea();
  return screen.x >= r.xMin() + margin && screen.x <= r.xMax() - margin && screen.y >= r.yMin() + margin &&
         screen.y <= r.yMax() - margin;
}

RectTransform::ScreenMap InterfaceSafeArea::MapOf(const RectTransform& rect) const {
  if (indicatorsParent_) {
    if (&rect == indicatorsParent_) return indicatorsParentMap_;
    if (rect.transform().Parent() == &indicatorsParent_->transform()) return rect.MapUnder(indicatorsParentMap_);
  }
  return rect.MapToScreen();
}

void InterfaceSafeArea::Collect() {
  placed_.clear();
  DirectionIndicatorManager* manager = DirectionIndicatorManager::Instance();
  if (!manager) return;
  for (const auto& ref : manager->indicatorsList) {
    UIDirectionIndicatorControllerBase* indicator = ref.Get();
    RectTransform* rect = indicator ? indicator->SelfRectTransform() : nullptr;
    if (!Active(rect) || !indicator->GetTarget()) continue;
    Placed p{indicator, {}, {}, 0, indicator->IsOffscreen()};
    BadgeOf(MapOf(*rect), p.center, p.half);
    if (p.half.x <= 0 || p.half.y <= 0) continue;
    p.urgency = indicator->Urgency();
    placed_.push_back(p);
  }
  // An insertion sort: stable, and without the buffer a library stable sort may ask for.
  for (size_t i = 1; i < placed_.size(); ++i)
    for (size_t j = i; j > 0 && placed_[j - 1].urgency < placed_[j].urgency; --j) std::swap(placed_[j - 1], placed_[j]);
}

void InterfaceSafeArea::Spread(const Rect& area, const Rect& parent, Vec2 lifeguardPoint, Vec2 lifeguardHalf) {
  for (size_t i = 0; i < placed_.size(); ++i) {
    Placed& p = placed_[i];
    // Along its edge for an arrow at the edge; up and down for a badge over its target.
    bool alongX = false;
    if (p.edge) {
      const float dx = std::min(std::fabs(p.center.x - parent.xMin()), std::fabs(p.center.x - parent.xMax()));
      const float dy = std::min(std::fabs(p.center.y - parent.yMin()), std::fabs(p.center.y - parent.yMax()));
      alongX = dy < dx;  // on the top or bottom edge it slides sideways
    }
    // A badge still easing towards its swimmer may stray outside the area: keep it in.
    const Vec2 before = p.center;
    // A badge wholly inside its parent; one on the edge on its parent's edge, but never reaching
    // past the safe area's (a near, large one is held just inside).
    const Rect within = p.edge ? area : parent;
    const Rect bound = Rect::MinMax(
        std::max(p.edge ? parent.xMin() : within.xMin(), std::min(within.xMin() + p.half.x, within.Center().x)),
        std::max(p.edge ? parent.yMin() : within.yMin(), std::min(within.yMin() + p.half.y, within.Center().y)),
        std::min(p.edge ? parent.xMax() : within.xMax(), std::max(within.xMax() - p.half.x, within.Center().x)),
        std::min(p.edge ? parent.yMax() : within.yMax(), std::max(within.yMax() - p.half.y, within.Center().y)));
    p.center.x = std::clamp(p.center.x, bound.xMin(), std::max(bound.xMin(), bound.xMax()));
    p.center.y = std::clamp(p.center.y, bound.yMin(), std::max(bound.yMin(), bound.yMax()));
    const Vec2 start = p.center;
    auto freeAt = [&](Vec2 c) {
      const Rect box = Box(c, p.half);
      for (size_t j = 0; j < i; ++j)
        if (Overlap(box, Box(placed_[j].center, placed_[j].half + Vec2{gap, gap}))) return false;
      return !Overlap(box, Box(lifeguardPoint, lifeguardHalf + Vec2{gap, gap}));
    };
    // The free place along one axis nearest to where it stands: just beside one of those in the
    // way. Its own axis first (along its edge), then the other (into the screen).
    auto search = [&](bool x) {
      const float lo = x ? bound.xMin() : bound.yMin(), hi = x ? bound.xMax() : bound.yMax();
      const float own = x ? start.x : start.y;
      float best = own, bestDistance = -1;
      auto consider = [&](Vec2 otherCenter, Vec2 otherHalf) {
        const float need = (x ? p.half.x + otherHalf.x : p.half.y + otherHalf.y) + gap * 1.5f;
        const float from = x ? otherCenter.x : otherCenter.y;
        for (float at : {from - need, from + need}) {
          if (at < lo || at > hi) continue;
          Vec2 c = start;
          (x ? c.x : c.y) = at;
          const float d = std::fabs(at - own);
          if ((bestDistance < 0 || d < bestDistance) && freeAt(c)) {
            best = at;
            bestDistance = d;
          }
        }
      };
      for (size_t j = 0; j < i; ++j) consider(placed_[j].center, placed_[j].half);
      consider(lifeguardPoint, lifeguardHalf);
      if (bestDistance < 0) return false;
      (x ? p.center.x : p.center.y) = best;
      return true;
    };
    if (!freeAt(start) && !search(alongX)) search(!alongX);
    if (p.center.x == before.x && p.center.y == before.y) continue;
    RectTransform* rect = p.indicator->SelfRectTransform();
    const RectTransform* parentRect = rect->ParentRect();
    Vec2 local;
    if (!parentRect) continue;
    if (MapOf(*parentRect).Inverse(p.center, local)) rect->SetLocalPosition(local);
  }
  // The most urgent drawn last, in front; the order is only touched when it changes.
  bool same = order_.size() == placed_.size();
  for (size_t i = 0; same && i < placed_.size(); ++i) same = order_[i] == placed_[i].indicator;
  if (same) return;
  order_.clear();
  for (const Placed& p : placed_) order_.push_back(p.indicator);
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) it->indicator->transform().SetAsLastSibling();
}

void InterfaceSafeArea::PlaceHints(const Rect& area, Vec2 lifeguardPoint, Vec2 lifeguardHalf) {
  blocked_.clear();
  blocked_.push_back(Box(lifeguardPoint, lifeguardHalf));
  for (const auto& ref : keepClear)
    if (const RectTransform* r = ref.Get(); Active(r)) blocked_.push_back(r->ScreenRect());
  for (const Placed& p : placed_) {
    blocked_.push_back(Box(p.center, p.half));
    // What a badge on screen marks lies under it: keep its swimmer clear too.
    if (!p.edge) blocked_.push_back(Box(p.indicator->targetScreenPosition, lifeguardHalf));
  }
  for (const auto& ref : hints) {
    RectTransform* rect = ref.Get();
    if (!Active(rect)) continue;
    const Rect now = rect->ScreenRect();
    const Vec2 half = now.Size() * 0.5f;
    const float x = area.Center().x;
    // Top of the safe area first, then its foot, then between.
    const float slots[] = {area.yMax() - half.y - gap, area.yMin() + half.y + gap, area.yMin() + area.height * 0.7f,
                           area.yMin() + area.height * 0.3f};
    Vec2 best{x, slots[0]};
    for (float y : slots) {
      const Rect box = Box({x, y}, half);
      if (std::none_of(blocked_.begin(), blocked_.end(), [&](const Rect& b) { return Overlap(box, b); })) {
        best = {x, y};
        break;
      }
    }
    blocked_.push_back(Box(best, half));
    RectTransform* parentRect = rect->ParentRect();
    Vec2 local;
    const Vec2 pivotOffset{(rect->pivot.x - 0.5f) * now.width, (rect->pivot.y - 0.5f) * now.height};
    if (parentRect && parentRect->ScreenPointToLocalPoint(best + pivotOffset, local)) rect->SetLocalPosition(local);
    else if (!parentRect) rect->SetLocalPosition(best + pivotOffset);
  }
}

void InterfaceSafeArea::Count() {
  ++tally_.frames;
  panelBoxes_.clear();
  for (const auto& ref : panels)
    if (const RectTransform* panel = ref.Get(); Active(panel)) panelBoxes_.push_back(panel->ScreenRect());
  badges_.clear();
  for (const Placed& placed : placed_) {
    Vec2 center, half;
    BadgeOf(MapOf(*placed.indicator->SelfRectTransform()), center, half);
    badges_.push_back(Box(center, half));
  }
  auto panelOver = [&](const Rect& box) {
    return std::any_of(panelBoxes_.begin(), panelBoxes_.end(), [&](const Rect& panel) { return Overlap(box, panel); });
  };
  bool underPanel = false, overOne = false;
  for (size_t i = 0; i < badges_.size(); ++i) {
    underPanel |= panelOver(badges_[i]);
    for (size_t j = i + 1; j < badges_.size() && !overOne; ++j) overOne |= Overlap(badges_[i], badges_[j]);
  }
  for (const auto& ref : hints)
    if (const RectTransform* hint = ref.Get(); Active(hint)) underPanel |= panelOver(hint->ScreenRect());
  if (GameObject* marker = tutorialMarker.Get(); marker && marker->ActiveInHierarchy() && tutorialTargetInReach)
    if (Camera* camera = Camera::Main()) {
      const Vec3 s = camera->WorldToScreenPoint(marker->transform().Position());
      underPanel |= panelOver(Box({s.x, s.y}, {8, 8}));
    }
  if (underPanel) ++tally_.indicatorPanelOverlaps;
  if (overOne) ++tally_.indicatorOverlaps;
}

void InterfaceSafeArea::Update() { FitArea(); }

// Before the indicators place themselves (they are made after it), so they see this frame's area,
// and again after them, should the booster buttons have come or gone in between.
void InterfaceSafeArea::FitArea() {
  if (auto* self = gameObject().GetComponent<RectTransform>()) {
    const GameObject* panel = footPanel.Get();
    const float bottom = panel && panel->ActiveInHierarchy() ? foot : footClear;
    self->anchorMin = {0, 0};
    self->anchorMax = {1, 1};
    self->sizeDelta = {0, -(top + bottom)};
    self->anchoredPosition = {0, (bottom - top) * 0.5f};
  }
}

void InterfaceSafeArea::LateUpdate() {
  FitArea();
  DirectionIndicatorManager* manager = DirectionIndicatorManager::Instance();
  auto* parent = manager ? manager->gameObject().GetComponent<RectTransform>() : nullptr;
  // Moving the indicators below moves none of their parents: its map holds for the whole pass.
  indicatorsParent_ = parent;
  if (parent) indicatorsParentMap_ = parent->MapToScreen();
  Collect();
  Vec2 guard{-1e6f, -1e6f};
  Vec2 guardHalf{lifeguardHalfSize, lifeguardHalfSize};
  if (auto* self = gameObject().GetComponent<RectTransform>()) guardHalf = guardHalf * self->ScreenScale().y;
  if (GameObject* l = lifeguard.Get())
    if (Camera* camera = Camera::Main()) {
      const Vec3 s = camera->WorldToScreenPoint(l->transform().Position());
      guard = {s.x, s.y};
    }
  const Rect area = ScreenArea();
  if (parent) Spread(area, indicatorsParentMap_.Bounds(), guard, guardHalf);
  PlaceHints(area, guard, guardHalf);
  Count();
}

}  // namespace tw
