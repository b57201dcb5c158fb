#pragma once
#include "interface/ButtonBase.h"

namespace tw {

// Starts a new game: back to the first scene with every saved thing cleared, counted as a
// restart in the statistics.
//
// The clearing waits until the scene being left is gone: its objects still save on their way out
// (a building site the lifeguard stands in writes the registry's file when the visit ends), and a
// clear made before that would have the old game written back. From the first scene itself
// nothing is reloaded and the clearing happens at once.
class RestartButton : public ButtonBase {
 public:
  static constexpr int kFirstSceneIndex = 0;
  static constexpr const char* kRestartMetric = "game_restart";

  // What a click does.
  static void Restart();

 protected:
  void OnClickMethods() override { Restart(); }
};

}  // namespace tw
