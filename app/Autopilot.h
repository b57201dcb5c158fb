#pragma once

namespace tw {
class Engine;
}

namespace tw::app {

// A built-in player for the headless host: it presses Play on the title screen, then steers the
// lifeguard through the pointer, as a finger would, towards swimmers in trouble.
class Autopilot {
 public:
  // Sets the pointer for the frame about to run.
  void Drive(Engine& engine);
};

}  // namespace tw::app
