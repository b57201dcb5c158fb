#pragma once
#include <filesystem>
#include <optional>

#include "platform/math/Vec.h"

namespace tw {
class Engine;
}

namespace tw::content {

inline constexpr int kStartSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

struct ContentOptions {
  // The designer data: resources/ (settings assets) and scenes/ (the beach layout).
  std::filesystem::path assetsDir;
  // The beach layout to play; empty for scenes/beach.json of the assets.
  std::filesystem::path beachLayout;
  // Development: the first swimmer in the water starts drowning at once.
  bool drownTest = false;
  bool sharkTest = false;
  // Development: the lifeguard starts at this point (x, z) instead of the layout's, to look at a
  // place of the beach.
  std::optional<Vec2> startAt;
  // False (--telemetry off): no analytics are sent.
  bool telemetry = true;
};

// assets/ of the source tree, unless TIDEWATCH_ASSETS names another folder.
std::filesystem::path DefaultAssetsDir();

// Points the resources at the assets and registers the start scene and the game scene.
void InstallContent(Engine& engine, const ContentOptions& options);

}  // namespace tw::content
