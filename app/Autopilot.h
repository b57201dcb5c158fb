#pragma once
#include "app/AutopilotBuilding.h"
#include "app/AutopilotShop.h"
#include "app/AutopilotTutorial.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class Engine;
class GameObject;
class KeepInsideArea;
class NPCController;
class RescuerAgent;
class SharkAreasManager;
class SpeedParameter;
}  // namespace tw

namespace tw::app {

// A built-in player for the headless host, playing the rescue loop as a new player would. It
// presses Play on the title screen, then steers the lifeguard through the pointer, as a finger
// would: out to the swimmer in the most trouble (the one with the least drowning time left, then
// the drowned), taking others on the way while there is room; back to the beach when the
// lifeguard is full or nobody else needs it, where the chain is thrown ashore; then over the
// coins lying on the sand and to drowned swimmers lying there; then to a shark trap holding a
// shark, which it hauls ashore like a swimmer; else back to its post. It buys hero levels and
// boosters in the shop when buildings leave money to spare, and taps a booster's button when
// several swimmers drown at once. On a new beach it follows the tutorial first
// (AutopilotTutorial), buying nothing until it ends.
class Autopilot {
 public:
  // Sets the pointer for the frame about to run.
  void Drive(Engine& engine);

  // Where the autopilot rests when there is nothing to do.
  Vec3 post{0, 1.5f, -8};
  // How far out of its way it goes for another swimmer while it carries one.
  float detour = 25;

 private:
  bool PressPlay(Engine& engine);
  // Whether the wallet may spend `price` now: buildings come first.
  bool CanSpare(const GameObject& lifeguard, int price) const;
  // The interface point to tap now, if any: the popup's OK once it has been read, the shop's
  // buttons, a booster's button when several swimmers drown at once.
  bool InterfaceTap(const GameObject& lifeguard, Vec2& at);
  // Taps it (lifting the finger off the stick first); true while tapping.
  bool Tap(const GameObject& lifeguard);
  bool ChooseTarget(Engine& engine, Vec3 from, Vec3& target);
  // The free swimmer in the most trouble, or (with `within` > 0) the nearest one that close.
  NPCController* SwimmerInTrouble(Engine& engine, Vec3 from, float within) const;
  bool NearestLyingCoin(Vec3 from, float reach, Vec3& at) const;
  bool NearestLyingSwimmer(Engine& engine, Vec3 from, float reach, Vec3& at) const;
  // The nearest trap holding a shark, to be hauled ashore for its reward.
  bool NearestFullTrap(Vec3 from, Vec3& at) const;
  // False for a point the lifeguard cannot get to (a closed zone, beyond its limit in the sea).
  bool Reachable(Vec3 p) const;
  // The lifeguard's rescuer while it is active (found once, again only while it is missing).
  const RescuerAgent* Rescuer(const GameObject& lifeguard);
  void Steer(Vec3 from, Vec3 to);
  void Release();

  Ref<GameObject> lifeguard_;
  // The lifeguard's parts, found with it.
  Ref<const KeepInsideArea> bounds_;
  Ref<const SpeedParameter> speed_;
  Ref<const RescuerAgent> rescuer_;
  Ref<SharkAreasManager> sharkAreas_;
  int framesOnTitle_ = 0;
  bool pressed_ = false;
  Vec2 stickOrigin_{};
  bool tapping_ = false;
  Vec2 tapAt_{};
  int framesToCast_ = 0;
  AutopilotBuilding building_;
  AutopilotShop shop_;
  AutopilotTutorial tutorial_;
};

}  // namespace tw::app
