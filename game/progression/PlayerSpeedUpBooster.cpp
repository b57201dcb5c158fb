/*
 * Offers the running booster's speed factor to the lifeguard's movement through a hook, which
 * reads it on demand, so nothing has to be restored when the boost ends.
 */
#include "progression/PlayerSpeedUpBooster.h"

#include "core/PersistentKeys.h"
#include "lifeguard/PlayerController.h"

namespace tw {

float PlayerSpeedUpBooster::SpeedModifier() const { return IsActive() && _speedModifier > 0 ? _speedModifier : 1.0f; }

const char* PlayerSpeedUpBooster::AmountPrefsName() const { return PersistentKeys::SpeedUpAmount; }

void PlayerSpeedUpBooster::Awake() {
  PlayerTimeLimitedBoosterBase::Awake();
  // The lifeguard's movement sits below the boosters, so it asks through its hook.
  *PlayerController::speedBoosterModifierSource = [] {
    // Looked up at each call, so the hook holds no pointer to a booster and answers 1 without one.
    const PlayerSpeedUpBooster* booster = Instance();
    return booster ? booster->SpeedModifier() : 1.0f;
  };
}

void PlayerSpeedUpBooster::OnActiveStateChanged(bool isActive) {
  if (!isActive) return;
  if (_speedModifier <= 0)
    LogError("PlayerSpeedUpBooster: speed modifier {} is not above 0, speed unchanged", _speedModifier);
  OnBoosterActivated.Raise(BoosterType::Speed);
}

}  // namespace tw
