#pragma once
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tw::app {

// A built-in player for the headless host: it taps Play on the title screen, then steers the
// lifeguard through the pointer, as a finger would: to the nearest coin lying on the sand, else
// to the nearest swimmer in trouble, else back to its post on the beach, where it lets go.
class Autopilot {
 public:
  // Sets the pointer for the frame about to run.
  void Drive(Engine& engine);

  // Where the autopilot rests when there is nothing to do.
  Vec3 post{0, 1.5f, -8};

 private:
  bool PressPlay(Engine& engine);
  bool ChooseTarget(Vec3 from, Vec3& target) const;
  void Steer(Engine& engine, Vec3 from, Vec3 to);
  void Release(Engine& engine);

  Ref<GameObject> lifeguard_;
  int framesOnTitle_ = 0;
  bool pressed_ = false;
  Vec2 stickOrigin_{};
  bool tapping_ = false;
  Vec2 tapAt_{};
};

}  // namespace tw::app
