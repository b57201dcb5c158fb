#pragma once
#include <functional>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class Button;
class LifebuoyBooster;
class PowerUpBoosterUI;
class SpeedUpBoosterUI;
}  // namespace tw

namespace tw::app {

// The autopilot's shopping and its booster buttons, all through taps on the interface as a
// player's: now and then, when money can be spared, it opens the shop from the HUD's button,
// buys the next hero level or a charge of a booster it has run out of, and closes the shop with
// OK (also a shop the upgrade station opened). It casts a booster by tapping its button.
class AutopilotShop {
 public:
  // The screen point to tap this frame for the shop; false when the shop needs nothing.
  // `canSpare(price)` says whether the wallet may spend that much now.
  bool ShopTap(const std::function<bool(int)>& canSpare, Vec2& at);
  // The booster button to tap to help several swimmers at once: the lifebuoy if someone is in
  // its reach, else the speed, else the strength when the chain is full. False when none is usable.
  bool BoosterTap(bool chainFull, Vec2& at);

 private:
  static bool Tappable(const Button* button, Vec2& at);
  void FindBoosterButtons();

  int framesToLook_ = 0;
  int tapsThisVisit_ = 0;
  Ref<LifebuoyBooster> lifebuoy_;
  Ref<SpeedUpBoosterUI> speed_;
  Ref<PowerUpBoosterUI> power_;
};

}  // namespace tw::app
