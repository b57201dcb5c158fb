/*
 * Binds the shared timed-booster button to the scene's speed booster, which is looked up on each
 * call.
 */
#pragma once
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/TimeLimitedBoosterUIBase.h"

namespace tw {

// The speed booster's button.
class SpeedUpBoosterUI : public TimeLimitedBoosterUIBase<PlayerSpeedUpBooster> {
 public:
  PlayerSpeedUpBooster* Booster() const override { return PlayerSpeedUpBooster::Instance(); }
};

}  // namespace tw
