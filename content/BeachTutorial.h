#pragma once
#include <string_view>
#include <vector>

namespace tw {
class GameObject;
class MapArea;
class Scene;
class TutorialManager;
}  // namespace tw

namespace tw::content {

struct BeachShop;

// The tutorial's ids on the shipped beach: its watchtower and bar sites and the water area of the
// first rescue. A layout without them still plays; the tutorial logs what it misses.
inline constexpr const char* kTutorialWatchtowerId = "Watchtowers_0";
inline constexpr const char* kTutorialBarId = "Bar_0";
inline constexpr const char* kTutorialRescueArea = "Area_Water_0_4_37";

// The main tutorial's object, made before the buildings so that at the first frame it starts
// before them and decides what is shown before the fences do.
TutorialManager& CreateTutorialManager(Scene& scene);

// The tutorial's helpers and wiring once the beach stands: the route line and its marker, the
// shore guide on the lifeguard, the tutorial windows with their five contents, the hero page's
// tutorial layer (in the shop's hero tab, in place of its ladder), the booster tutorial, the
// building tutorial (not launched by the beach), and the main tutorial's sites, station, producer,
// area and hidden buildings.
void BuildTutorial(Scene& scene, TutorialManager& manager, GameObject& lifeguard, const std::vector<MapArea*>& areas,
                   const BeachShop& shop);

// Development: opens one of the tutorial windows ("pier", "bar", "tower", "upgrade", "money") as
// its stage would, to look at it. False for an unknown name or while the beach has no window.
bool DevOpenTutorialWindow(std::string_view name);
bool IsTutorialWindowName(std::string_view name);

}  // namespace tw::content
