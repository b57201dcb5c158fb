/*
 * Turns the static water event into a condition, listening from Awake to OnDestroy; each report
 * raises a change, even one repeating the last value.
 */
#include "interface/PlayerInWaterCondition.h"

#include "lifeguard/AgentInWaterController.h"

namespace tw {

void PlayerInWaterCondition::Awake() {
  subscription_ =
      AgentInWaterController::OnWaterStateChanged.Subscribe([this](bool inWater) { SetIsReached(inWater); });
}

void PlayerInWaterCondition::OnDestroy() { subscription_.Reset(); }

void PlayerInWaterCondition::SetIsReached(bool value) {
  _isInWater = value;
  RaiseConditionChanged();
}

}  // namespace tw
