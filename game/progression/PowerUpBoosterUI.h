/*
 * Binds the shared timed-booster button to the scene's power booster, which is looked up on each
 * call.
 */
#pragma once
#include "progression/PlayerPowerUpBooster.h"
#include "progression/TimeLimitedBoosterUIBase.h"

namespace tw {

// The power booster's button.
class PowerUpBoosterUI : public TimeLimitedBoosterUIBase<PlayerPowerUpBooster> {
 public:
  PlayerPowerUpBooster* Booster() const override { return PlayerPowerUpBooster::Instance(); }
};

}  // namespace tw
