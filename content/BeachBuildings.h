#pragma once

namespace tw {
class BuildingController;
class BuildingGlobalController;
class GameObject;
class Scene;
}  // namespace tw

namespace tw::content {

struct BeachLayout;
struct SiteLayout;
struct TerrainLayout;

// One site under the registry's object, on the terrain, entered in its zone's list. Call while
// the scene is being assembled, so the registry wakes after its sites are in place.
BuildingController& BuildBuildingSite(Scene& scene, GameObject& registryObject, const SiteLayout& site,
                                      const TerrainLayout& terrain, BuildingGlobalController& registry);

// The registry with every building site of the layout under it (outline, icon, counter, the
// model that grows, income display, timed construction, fences), the shop's standing place, and
// the safety manager wired to the rescue and the holiday-makers.
void BuildBeachBuildings(Scene& scene, const BeachLayout& layout);
// The information popup and the safety bar on the interface canvas.
void BuildBuildingsInterface(Scene& scene, GameObject& canvas);

}  // namespace tw::content
