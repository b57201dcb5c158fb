#pragma once
#include "app/AutopilotBuilding.h"
#include "platform/math/Vec.h"

namespace tw {
class GameObject;
}

namespace tw::app {

// The autopilot as a new player in the tutorial: it follows the route to the site the tutorial
// offers (the watchtower, the bar) and stands in it until it is paid, walks to the upgrade
// station when the route points there and waits in it, taps the tutorial layer's button and the
// tutorial window's OK once read. The rescue and the coins it leaves to the usual rounds.
class AutopilotTutorial {
 public:
  using Action = AutopilotBuilding::Action;

  // The tutorial is running.
  static bool Running();
  // Where to go this frame; None when the tutorial asks nothing of the lifeguard right now.
  Action Choose(const GameObject& lifeguard, Vec3& target) const;
  // The screen point of a tutorial button to tap (the window's OK, the layer's button) once it
  // has been on screen a moment.
  bool ButtonToTap(Vec2& at);

 private:
  int shownFrames_ = 0;
};

}  // namespace tw::app
