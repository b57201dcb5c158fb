#include "progression/PlayerPowerUpBooster.h"

#include <vector>

#include "core/PersistentKeys.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/core/Scene.h"
#include "platform/presentation/LegacyAnimation.h"

namespace tw {

void PlayerPowerUpBooster::Awake() {
  PlayerTimeLimitedBoosterBase::Awake();
  boosters_.reserve(8);  // a cast in the running game allocates nothing
}

const char* PlayerPowerUpBooster::AmountPrefsName() const { return PersistentKeys::PowerUpAmount; }

float PlayerPowerUpBooster::ActiveCapacityFactor() const {
  boosters_.clear();
  scene().FindObjectsOfType(boosters_);
  float factor = 1;
  for (const PlayerPowerUpBooster* b : boosters_)
    if (b->IsActive() && b->_capacityModifier > 0) factor *= b->_capacityModifier;
  return factor;
}

void PlayerPowerUpBooster::OnActiveStateChanged(bool isActive) {
  if (isActive && _capacityModifier <= 0)
    LogError("PlayerPowerUpBooster: capacity modifier {} is not above 0, capacity unchanged", _capacityModifier);
  // Worked out afresh from the running boosters rather than multiplied by the factor and later by
  // its reciprocal, which drifts in floating point and can lose a place after rounding down.
  PlayerParametersContainer::SetCapacityMultiplier(ActiveCapacityFactor());
  if (LegacyAnimation* animation = _animation.Get()) {
    animation->Play(isActive ? _activatedClip : _deactivatedClip);
    StopSequence(idle_);
    if (isActive) idle_ = StartSequence(IdleLater());
  }
  if (isActive) OnBoosterActivated.Raise(BoosterType::Power);
}

Sequence PlayerPowerUpBooster::IdleLater() {
  co_await Wait(kIdleDelay);
  if (LegacyAnimation* animation = _animation.Get()) animation->Play(_idleActivatedClip);
}

}  // namespace tw
