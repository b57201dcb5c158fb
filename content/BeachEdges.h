#pragma once
#include <vector>

#include "content/BeachGround.h"
#include "content/BeachLayout.h"

namespace tw {
class GameObject;
class KeepInsideArea;
class MapArea;
class Scene;
}  // namespace tw

namespace tw::content {

// The lifeguard's limit at sea drawn where it stops: a rope with floats along the rectangle it
// cannot leave, offset by its body so it touches the rope when it halts.
void BuildSwimLimit(Scene& scene, Vec2 min, Vec2 max, float bodyRadius);

// The rectangle each map area locks while closed: the area itself, widened over the small gaps
// between neighbouring areas, and carried on to `worldMin`/`worldMax` on each side where no other
// area lies beyond it, so a closed zone at the edge of the map cannot be walked round.
std::vector<GroundRect> LockedRects(const std::vector<AreaLayout>& areas, Vec2 worldMin, Vec2 worldMax);

// Closed zones look locked and are locked: the ground under them greyed and hatched (repainted
// when a zone opens), a rope with floats along their border with open ground, padlocks with the
// fence's price along it, and the lifeguard's `bounds` refusing to enter them. `areas` are the
// scene's map areas in the layout's order.
void BuildClosedZones(Scene& scene, const BeachLayout& layout, const std::vector<MapArea*>& areas, GameObject& terrain,
                      KeepInsideArea& bounds, Vec2 worldMin, Vec2 worldMax);

}  // namespace tw::content
