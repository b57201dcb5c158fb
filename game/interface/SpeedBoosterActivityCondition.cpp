#include "interface/SpeedBoosterActivityCondition.h"

#include "progression/PlayerSpeedUpBooster.h"

namespace tw {

bool SpeedBoosterActivityCondition::IsReached() const {
  if (const PlayerSpeedUpBooster* booster = PlayerSpeedUpBooster::Instance()) return booster->IsActive();
  bool (*isActive)() = *boosterIsActive;
  return isActive && isActive();
}

// No raise at first frame: a controller that uses this evaluates when it is enabled.
void SpeedBoosterActivityCondition::Start() {
  subscription_ = BoosterChanged.Subscribe([this] { RaiseConditionChanged(); });
  // A cast changes the amount right after the booster starts; running out disables it.
  if (PlayerSpeedUpBooster* booster = PlayerSpeedUpBooster::Instance()) {
    amountChanged_ = booster->AmountChanged.Subscribe([this] { RaiseConditionChanged(); });
    boosterDisabled_ = booster->BoosterDisabled.Subscribe([this] { RaiseConditionChanged(); });
  }
}

void SpeedBoosterActivityCondition::OnDestroy() {
  subscription_.Reset();
  amountChanged_.Reset();
  boosterDisabled_.Reset();
}

}  // namespace tw
