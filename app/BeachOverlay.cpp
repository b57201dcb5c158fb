#include "app/BeachOverlay.h"

#include "app/SceneRenderer.h"

namespace tw::app {

void DrawBeachOverlay(SDL_Renderer*, SceneRenderer&) {}

}  // namespace tw::app
