#pragma once
#include "platform/core/Component.h"

namespace tw {

// Switches to the game scene (build index 1), replacing the current one at the end of the frame.
class SceneLoader : public Component {
 public:
  static constexpr int kGameSceneIndex = 1;
  void LoadScene();
};

}  // namespace tw
