/*
 * Picks the speed and factor for the current water flags. The run speed is cached from the
 * upgrades, while the swim speed is worked out on every call.
 */
#include "lifeguard/SpeedParameter.h"

#include "lifeguard/PlayerParametersContainer.h"
#include "platform/diagnostics/StateHash.h"

namespace tw {

float SpeedParameter::CurrentSpeed() const {
  return Water ? PlayerParametersContainer::CurrentSwimSpeed() : _currentSpeed;
}

float SpeedParameter::CurrentMod() const {
  // Swimming wins when both flags are set.
  if (Water) return _speedInWaterModifier;
  if (SemiWater) return _speedInSemiWaterModifier;
  return 1.0f;
}

void SpeedParameter::OnEnable() {
  speedUpdated_ = PlayerParametersContainer::SpeedUpdated.Subscribe(
      [this] { _currentSpeed = PlayerParametersContainer::CurrentSpeed(); });
  // Catches up on updates raised while unsubscribed.
  _currentSpeed = PlayerParametersContainer::CurrentSpeed();
}

void SpeedParameter::OnDisable() { speedUpdated_.Reset(); }

void SpeedParameter::HashState(StateHash& hash) const { hash.Add(SemiWater).Add(Water).Add(_currentSpeed); }

}  // namespace tw
