#pragma once
#include "content/BeachLayout.h"

namespace tw {
class GameObject;
class Scene;
}  // namespace tw

namespace tw::content {

// Builds the island's ground: a heightfield collider on the ground layer for the lifeguard and
// the casts, and the navigation mesh over the same heights for the holiday-makers.
GameObject& BuildBeachTerrain(Scene& scene, const TerrainLayout& terrain);

}  // namespace tw::content
