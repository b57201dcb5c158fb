#include "content/BeachEdges.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/KeepInsideArea.h"
#include "buildings/MapArea.h"
#include "buildings/ZoneLockLook.h"
#include "content/Palette.h"
#include "content/ShapeBuild.h"
#include "core/StaticScriptableGetter.h"
#include "platform/core/Scene.h"
#include "platform/presentation/GroundTexture.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw::content {

namespace pal = palette;

namespace {

// Half the gap between neighbouring areas is closed by widening each by this much.
constexpr float kGapCover = 1.0f;
// Rope heights: the limit's rope floats on the sea, a zone's rope lies on its ground.
constexpr int kRopeOrder = 50;
constexpr int kBuoyOrder = 51;
constexpr int kPadlockOrder = 52;
// One padlock for this much rope.
constexpr float kPadlockSpacing = 28;

// The floats become children of `parent` beside the rope, not of the rope itself, so hiding the
// parent hides both.
void AddRope(Scene& scene, GameObject& parent, Vec3 a, Vec3 b, Color rope, Color band, float buoySpacing) {
  GameObject& o = scene.CreateObject("Rope", &parent);
  auto& line = o.AddComponent<LineRenderer>();
  line.width = 0.22f;
  line.color = rope;
  line.drawOrder = kRopeOrder;
  line.SetPositions({a, b});
  // Floats sit on a grid along the rope's axis, so ropes that meet carry on evenly.
  const float length = Vec3::Distance(a, b);
  // A rope without length has no direction, and the division below would give no usable axis. The
  // line stays, without floats.
  if (length < 1e-3f) return;
  const Vec3 axis = (b - a) / length;
  // Signed position of `a` on the axis the rope mostly follows. With spacing 5, a rope from x = 3
  // towards +x has along = 3, and its first float at k = 5 lies 2 units on, at x = 5. From x = 13
  // towards -x, along = -13, k starts at -10, and the float lies 3 units on, at x = 10. Either way
  // floats land on multiples of 5.
  const float along = std::fabs(axis.x) >= std::fabs(axis.z) ? a.x * axis.x : a.z * axis.z;
  // `buoySpacing` is both divisor and step, so it has to be above zero.
  for (float k = std::ceil(along / buoySpacing) * buoySpacing; k <= along + length; k += buoySpacing) {
    GameObject& buoy = scene.CreateObject("Float", &parent);
    buoy.transform().SetPosition(a + axis * (k - along));
    AddShape(buoy, ShapeKind::Sprite, {0.75f, 0.75f}, band, kBuoyOrder).spriteName = sprites::kBuoy;
  }
}

// Zones 1 and 2 may carry a price of their own; one of 0 or less counts as not set and falls
// through to the building list. A result of 0 makes AddPadlock leave out the price tag.
int FencePrice(int zone) {
  auto settings = StaticScriptableGetter::BuildingsInfo();
  if (!settings) return 0;
  const int listed = zone == 1 ? settings->cost_fence_1 : zone == 2 ? settings->cost_fence_2 : 0;
  if (listed > 0) return listed;
  // The first Fence entry decides, whatever its price.
  for (const BuildingInfo& info : settings->buildingInfoList)
    if (info.buildingType == BuildingType::Fence) return info.price;
  return 0;
}

// A padlock on the ground with the price of the fence that opens the zone, facing the camera.
void AddPadlock(Scene& scene, GameObject& parent, Vec3 at, int price) {
  GameObject& lock = scene.CreateObject("Padlock", &parent);
  lock.transform().SetPosition(at);
  AddShape(lock, ShapeKind::Sprite, {2.0f, 2.0f}, pal::kPadlock, kPadlockOrder).spriteName = sprites::kPadlock;
  if (price <= 0) return;
  GameObject& tag = scene.CreateObject("Price", &lock);
  tag.transform().SetLocalPosition({0, 0, -2.0f});
  auto& canvas = tag.AddComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::WorldSpace;
  // Scales the 200 by 80 rectangle below to 4 by 1.6 world units.
  canvas.worldUnitsPerUnit = 0.02f;
  auto& rect = tag.AddComponent<RectTransform>();
  rect.sizeDelta = {200, 80};
  auto& panel = scene.CreateObject("Panel", &tag);
  panel.AddComponent<RectTransform>().StretchToParent();
  auto& image = panel.AddComponent<Image>();
  image.sprite = sprites::kPanel;
  image.color = pal::kPanel;
  image.raycastTarget = false;
  GameObject& text = scene.CreateObject("Text", &tag);
  text.AddComponent<RectTransform>().StretchToParent();
  auto& label = text.AddComponent<Label>();
  label.richText = true;
  label.SetText("<b>" + std::to_string(price) + "</b>");
  label.fontSize = 56;
  label.color = pal::kGold;
}

}  // namespace

void BuildSwimLimit(Scene& scene, Vec2 min, Vec2 max, float bodyRadius) {
  GameObject& root = scene.CreateObject("SwimLimit");
  const float y = 0;
  // With min.x = -10 and a radius of 0.5 the rope hangs at -10.5.
  const Vec2 lo = min - Vec2{bodyRadius, bodyRadius}, hi = max + Vec2{bodyRadius, bodyRadius};
  const Vec3 corners[4] = {{lo.x, y, lo.y}, {lo.x, y, hi.y}, {hi.x, y, hi.y}, {hi.x, y, lo.y}};
  // The modulo closes the loop: the last rope joins corner 3 to corner 0.
  for (int i = 0; i < 4; ++i)
    AddRope(scene, root, corners[i], corners[(i + 1) % 4], pal::kLimitRope, pal::kLimitBuoyBand,
            shapes::kLimitBuoySpacing);
}

// Result i belongs to areas[i]. Take an area at x = 0 with half size 10, widened to -11..11, and a
// neighbour of the same size at x = 22: its near side is 12, so the first rectangle ends at 12,
// while the neighbour's begins at 10. The two overlap and leave no gap.
std::vector<GroundRect> LockedRects(const std::vector<AreaLayout>& areas, Vec2 worldMin, Vec2 worldMax) {
  std::vector<GroundRect> rects;
  rects.reserve(areas.size());
  for (const AreaLayout& a : areas) {
    GroundRect r{{a.center.x - a.halfSize.x - kGapCover, a.center.z - a.halfSize.y - kGapCover},
                 {a.center.x + a.halfSize.x + kGapCover, a.center.z + a.halfSize.y + kGapCover}};
    // Each side reaches up to the next area in its row or column, or to the world's edge where
    // none lies beyond, so a closed zone cannot be walked around nor entered through a gap.
    Vec2 reachMin = worldMin, reachMax = worldMax;
    for (const AreaLayout& b : areas) {
      if (&b == &a) continue;
      // `b` shares the row when its centre lies within a's own half depth; b's size plays no part
      // in this test. The column test below works the same way.
      if (std::fabs(b.center.z - a.center.z) < a.halfSize.y) {
        // Taking the minimum leaves the nearest neighbour on that side as the limit. A neighbour
        // with the same centre x moves neither side.
        if (b.center.x > a.center.x) reachMax.x = std::min(reachMax.x, b.center.x - b.halfSize.x);
        if (b.center.x < a.center.x) reachMin.x = std::max(reachMin.x, b.center.x + b.halfSize.x);
      }
      if (std::fabs(b.center.x - a.center.x) < a.halfSize.x) {
        if (b.center.z > a.center.z) reachMax.y = std::min(reachMax.y, b.center.z - b.halfSize.y);
        if (b.center.z < a.center.z) reachMin.y = std::max(reachMin.y, b.center.z + b.halfSize.y);
      }
    }
    // The reach may only enlarge the widened area. If the next area starts at 10.5 and the widened
    // side is at 11, 11 stays.
    r.min.x = std::min(r.min.x, reachMin.x);
    r.min.y = std::min(r.min.y, reachMin.y);
    r.max.x = std::max(r.max.x, reachMax.x);
    r.max.y = std::max(r.max.y, reachMax.y);
    rects.push_back(r);
  }
  return rects;
}

void BuildClosedZones(Scene& scene, const BeachLayout& layout, const std::vector<MapArea*>& areas, GameObject& terrain,
                      KeepInsideArea& bounds, Vec2 worldMin, Vec2 worldMax) {
  const size_t n = std::min(areas.size(), layout.mapAreas.size());
  // Far enough out that the widened rectangles cover all the painted sea as well.
  const Vec2 farMin = worldMin - Vec2{layout.terrain.paintMargin + 20, layout.terrain.paintMargin + 20};
  const Vec2 farMax = worldMax + Vec2{layout.terrain.paintMargin + 20, layout.terrain.paintMargin + 20};
  const std::vector<GroundRect> rects = LockedRects(layout.mapAreas, farMin, farMax);

  GameObject& root = scene.CreateObject("ClosedZones");
  auto& look = root.AddComponent<ZoneLockLook>();
  std::map<int, size_t> zoneSlot;
  for (size_t i = 0; i < n; ++i) {
    const int zone = layout.mapAreas[i].zone;
    auto [it, added] = zoneSlot.try_emplace(zone, look.zones.size());
    if (added) {
      GameObject& zoneLook = scene.CreateObject("Zone_" + std::to_string(zone), &root);
      look.zones.push_back({zone, {}, &zoneLook});
    }
    look.zones[it->second].areas.push_back(areas[i]);
    bounds.blockers.push_back({areas[i], rects[i].min, rects[i].max});
  }

  // The rope runs along each zone's edge, stretch by stretch, named by what lies beyond it.
  auto zoneAt = [&](float x, float z, int except) {
    int found = -1;
    for (size_t i = 0; i < n; ++i)
      if (layout.mapAreas[i].zone != except && rects[i].Contains(x, z))
        found = std::max(found, layout.mapAreas[i].zone);
    return found;
  };
  auto inZone = [&](float x, float z, int zone) {
    for (size_t i = 0; i < n; ++i)
      if (layout.mapAreas[i].zone == zone && rects[i].Contains(x, z)) return true;
    return false;
  };
  const Vec2 viewMin = worldMin - Vec2{20, 20}, viewMax = worldMax + Vec2{20, 20};
  std::map<std::pair<int, int>, GameObject*> groups;
  for (size_t i = 0; i < n; ++i) {
    const int zone = layout.mapAreas[i].zone;
    if (zone <= 0) continue;  // the first zone is always open
    const GroundRect& r = rects[i];
    const Vec2 corners[4] = {{r.min.x, r.min.y}, {r.min.x, r.max.y}, {r.max.x, r.max.y}, {r.max.x, r.min.y}};
    for (int e = 0; e < 4; ++e) {
      const Vec2 a = corners[e], b = corners[(e + 1) % 4];
      const Vec2 along = (b - a).Normalized();
      const Vec2 out{-along.y, along.x};  // corners run clockwise seen from above: out is to the left
      const float length = Vec2::Distance(a, b);
      // Walk the edge a unit at a time, cutting it where what lies beyond changes.
      int runNeighbour = -2;
      float runStart = 0;
      auto flush = [&](float end) {
        if (runNeighbour == -2 || end - runStart < 0.5f) return;
        auto key = std::make_pair(zone, runNeighbour);
        GameObject*& group = groups[key];
        if (!group) {
          group = &scene.CreateObject("Border_" + std::to_string(zone) + "_" + std::to_string(runNeighbour), &root);
          look.borders.push_back({zone, runNeighbour, group});
        }
        const Vec2 p = a + along * runStart, q = a + along * end;
        const float y = 0.5f;
        AddRope(scene, *group, {p.x, y, p.y}, {q.x, y, q.y}, pal::kClosedRope, pal::kClosedBuoyBand,
                shapes::kClosedBuoySpacing);
        const int locks = static_cast<int>((end - runStart) / kPadlockSpacing);
        for (int k = 0; k < std::max(1, locks); ++k) {
          const Vec2 at = p + (q - p) * ((k + 0.5f) / std::max(1, locks)) + out * 2.6f;
          AddPadlock(scene, *group, {at.x, layout.terrain.HeightAt(at.x, at.y), at.y}, FencePrice(zone));
        }
      };
      for (float t = 0.5f; t < length; t += 1.0f) {
        const Vec2 p = a + along * t;
        const Vec2 q = p + out * 0.6f;
        const bool visible = p.x > viewMin.x && p.x < viewMax.x && p.y > viewMin.y && p.y < viewMax.y;
        int neighbour = -2;
        if (visible && !inZone(q.x, q.y, zone)) neighbour = zoneAt(q.x, q.y, zone);
        if (neighbour != runNeighbour) {
          flush(t - 0.5f);
          runNeighbour = neighbour;
          runStart = t - 0.5f;
        }
      }
      flush(length);
    }
  }

  // The greyed ground follows the zones: repainted from the kept open picture on each change.
  auto painter = std::make_shared<GroundPainter>(layout.terrain);
  auto areaRects = std::make_shared<std::vector<std::pair<Ref<MapArea>, GroundRect>>>();
  for (size_t i = 0; i < n; ++i) areaRects->push_back({areas[i], rects[i]});
  Ref<GroundTexture> texture(terrain.GetComponent<GroundTexture>());
  // Painted when the picture is next drawn, never in a frame that does not draw it.
  look.onChanged = [painter, areaRects, texture] {
    GroundTexture* t = texture.Get();
    if (!t) return;
    std::vector<GroundRect> closed;
    for (const auto& [area, rect] : *areaRects)
      if (const MapArea* a = area.Get(); a && !a->IsAccessable()) closed.push_back(rect);
    t->SetPainter([painter, closed = std::move(closed)](GroundTexture& ground) { painter->Paint(ground, closed); });
  };
}

}  // namespace tw::content
