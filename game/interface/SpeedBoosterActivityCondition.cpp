#include "interface/SpeedBoosterActivityCondition.h"

namespace tw {

bool SpeedBoosterActivityCondition::IsReached() const {
  bool (*isActive)() = *boosterIsActive;
  return isActive && isActive();
}

// No raise at first frame: a controller that uses this evaluates when it is enabled.
void SpeedBoosterActivityCondition::Start() {
  subscription_ = BoosterChanged.Subscribe([this] { RaiseConditionChanged(); });
}

void SpeedBoosterActivityCondition::OnDestroy() { subscription_.Reset(); }

}  // namespace tw
