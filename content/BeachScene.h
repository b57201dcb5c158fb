#pragma once
#include <filesystem>
#include <optional>

#include "platform/math/Vec.h"

namespace tw {
class Scene;
}

namespace tw::content {

struct BeachSceneOptions {
  std::filesystem::path layoutPath;
  bool drownTest = false;
  bool sharkTest = false;
  std::optional<Vec2> startAt;  // development: the lifeguard's start (x, z)
};

// The game scene: the island, its map areas, the holiday-makers, the lifeguard, the camera,
// the coin service and the managers, all from the beach layout. A missing or damaged layout is
// logged and the built-in beach is used instead.
void BuildBeachScene(Scene& scene, const BeachSceneOptions& options);

}  // namespace tw::content
