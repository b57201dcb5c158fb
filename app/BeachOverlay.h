#pragma once
#include <SDL.h>

#include "platform/math/Vec.h"

namespace tw::app {

class SceneRenderer;

// Game-specific drawing over the world and under the interface: the stick, faint.
void DrawBeachOverlay(SDL_Renderer* renderer, SceneRenderer& scene);

// Where the stick's ring is drawn: where the finger landed, moved in so the whole ring stays on
// the screen and pushed aside so it is `clearance` clear of the lifeguard (the input itself is
// unchanged). Screen pixels.
Vec2 StickRingCenter(Vec2 pressed, float reach, Vec2 screen, Vec2 lifeguard, float clearance);

}  // namespace tw::app
