/*
 * Sets the application name and adds the game's layer names to the given options.
 */
#include "core/GameEngineOptions.h"

#include "core/GameLayers.h"
#include "platform/core/Engine.h"

namespace tw {

void ApplyGameEngineOptions(EngineOptions& options) {
  options.applicationName = kGameName;
  AddGameLayerNames(options.layerNames);
}

}  // namespace tw
