#include "lifeguard/SpeedParameter.h"

#include "lifeguard/PlayerParametersContainer.h"

namespace tw {

float SpeedParameter::CurrentSpeed() const {
  return Water ? PlayerParametersContainer::CurrentSwimSpeed() : _currentSpeed;
}

float SpeedParameter::CurrentMod() const {
  if (Water) return _speedInWaterModifier;
  if (SemiWater) return _speedInSemiWaterModifier;
  return 1.0f;
}

void SpeedParameter::OnEnable() {
  speedUpdated_ = PlayerParametersContainer::SpeedUpdated.Subscribe(
      [this] { _currentSpeed = PlayerParametersContainer::CurrentSpeed(); });
  _currentSpeed = PlayerParametersContainer::CurrentSpeed();
}

void SpeedParameter::OnDisable() { speedUpdated_.Reset(); }

}  // namespace tw
