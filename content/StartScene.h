#pragma once

namespace tw {
class Scene;
}

namespace tw::content {

// The title screen: the game's name over the sea and a button that loads the game scene.
void BuildStartScene(Scene& scene);

}  // namespace tw::content
