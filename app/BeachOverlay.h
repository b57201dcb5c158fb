#pragma once
#include <SDL.h>

namespace tw::app {

class SceneRenderer;

// Game-specific drawing over the scene: the stick ring under the finger and the balance.
void DrawBeachOverlay(SDL_Renderer* renderer, SceneRenderer& scene);

}  // namespace tw::app
