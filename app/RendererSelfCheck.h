#pragma once

namespace tw {
class Scene;
}

namespace tw::app {

// Test-only: a small fixed scene that uses every kind of drawing (world shapes, a line, a
// particle burst, world-space and overlay interface, rich text) so a screenshot of it shows at a
// glance whether the renderer works. Not part of the game.
void BuildRendererSelfCheckScene(Scene& scene);

}  // namespace tw::app
