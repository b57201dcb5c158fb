#pragma once
#include <memory>

#include "app/AutopilotBuilding.h"
#include "app/AutopilotNovice.h"
#include "app/AutopilotShop.h"
#include "app/AutopilotStallGuard.h"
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
// would, dragging from wherever the stick's ring is. What it goes for is decided in one place,
// Decide(), most urgent first: the swimmers on its chain (another on the way while there is
// room, else ashore, where the chain is thrown); a shark's victim; a coin or a drowned swimmer
// lying at hand on the sand; a swimmer drowning; the tutorial's errand or a building errand (a
// site the wallet covers, stood in while it takes money); a drowned swimmer in the water; a shark
// trap holding a shark, hauled ashore like a swimmer; else its post. A target that makes no
// progress for a few seconds is given up for a while (AutopilotStallGuard), so the autopilot
// never stops playing. It buys hero levels and boosters in the shop when buildings leave money to
// spare, and taps a booster's button when several swimmers drown at once. On a new beach it
// follows the tutorial first (AutopilotTutorial), buying nothing until it ends. The novice style
// plays the same rounds through a new player's senses and hands (AutopilotNovice).
class Autopilot {
 public:
  enum class Style { Expert, Novice };
  explicit Autopilot(Style style = Style::Expert);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Sets the pointer for the frame about to run.
  void Drive(Engine& engine);

  // Where the autopilot rests when there is nothing to do.
  Vec3 post{0, 1.5f, -8};
  // How far out of its way it goes for another swimmer while it carries one.
  float detour = 25;

 private:
  // What the autopilot goes for this frame.
  using Goal = AutopilotNovice::Intent;
  Goal Decide(const GameObject& lifeguard);
  // The tutorial's errand or a building errand (at a site within `reach`, when above 0), none
  // while neither asks for the lifeguard.
  Goal Errand(const GameObject& lifeguard, bool free, float reach);
  // Follows `goal` this frame, giving it up when it makes no progress.
  void Pursue(const GameObject& lifeguard, const Goal& goal);

  bool PressPlay(Engine& engine);
  // Whether the wallet may spend `price` now: buildings come first.
  bool CanSpare(const GameObject& lifeguard, int price) const;
  // The interface point to tap now, if any: the popup's OK once it has been read, the shop's
  // buttons, a booster's button when several swimmers drown at once.
  bool InterfaceTap(const GameObject& lifeguard, Vec2& at);
  // Taps it (lifting the finger off the stick first); true while tapping.
  bool Tap(const GameObject& lifeguard);
  enum class Trouble { Any, SharkVictim, Drowning, Drowned };
  // The free swimmer in the most trouble of that kind, or (with `within` > 0) the nearest one
  // that close.
  NPCController* SwimmerInTrouble(Vec3 from, float within, Trouble kind) const;
  bool NearestLyingCoin(Vec3 from, float reach, Goal& goal) const;
  bool NearestLyingSwimmer(Vec3 from, float reach, Goal& goal) const;
  // The nearest trap holding a shark, to be hauled ashore for its reward.
  bool NearestFullTrap(Vec3 from, Goal& goal) const;
  // False for a point the lifeguard cannot get to (a closed zone, beyond its limit in the sea).
  bool Reachable(Vec3 p) const;
  bool Barred(const void* key) const { return stalls_.Barred(key, now_); }
  // Whether it knows of `thing` (the expert knows everything).
  bool Knows(const GameObject& thing) const;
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
  double now_ = 0;
  int framesOnTitle_ = 0;
  bool pressed_ = false;
  Vec2 stickOrigin_{};
  bool tapping_ = false;
  Vec2 tapAt_{};
  int framesToCast_ = 0;
  AutopilotStallGuard stalls_;
  AutopilotBuilding building_;
  AutopilotShop shop_;
  AutopilotTutorial tutorial_;
  std::unique_ptr<AutopilotNovice> novice_;
};

}  // namespace tw::app
