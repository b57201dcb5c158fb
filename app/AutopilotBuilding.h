#pragma once
#include <functional>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class BuildingController;
class GameObject;
}  // namespace tw

namespace tw::app {

// The autopilot's building errands: once the wallet covers what a site of the current zone (or
// a fence that may be bought) still needs, it walks into the site and stands still until it is
// paid. It also closes the information popup, which would otherwise keep the game paused.
class AutopilotBuilding {
 public:
  enum class Action { None, Walk, Stand };

  // A site the autopilot has given up for now.
  using Barred = std::function<bool(const BuildingController&)>;

  // What to do this frame from `from`; `target` is set for Walk. A new errand starts only when
  // `mayStart` (the lifeguard is free: on land and carrying nobody), never at a barred site nor
  // (with `reach` above 0) at one further than that; an errand whose site becomes barred or falls
  // out of reach, or whose wallet runs dry while standing, ends.
  Action Choose(const GameObject& lifeguard, bool mayStart, float reach, const Barred& barred, Vec3& target);
  // The site being walked to or paid, if any.
  const BuildingController* Site() const { return site_.Get(); }
  // The screen point of the popup's button while the popup is open and has been read a moment.
  bool PopupButton(Vec2& at);
  // A site is being walked to or paid.
  bool Busy() const { return site_.Get() != nullptr; }
  // As a new player: only sites on the screen or under an edge indicator, the nearest it can pay for.
  void KnowOnlyWhatIsSeen() { novice_ = true; }
  // What the cheapest site of the open zones still needs, affordable or not (a fence once it may be
  // bought); -1 when there is none.
  int NextSiteMoneyLeft(const GameObject& lifeguard) const;

 private:
  // Whether `site` may be the errand: not barred and within reach.
  static bool Allowed(const GameObject& lifeguard, const BuildingController& site, float reach, const Barred& barred);
  BuildingController* PickSite(const GameObject& lifeguard, float reach, const Barred& barred) const;
  BuildingController* PickKnownSite(const GameObject& lifeguard, float reach, const Barred& barred) const;

  Ref<BuildingController> site_;
  int popupFrames_ = 0;
  bool novice_ = false;
};

}  // namespace tw::app
