#pragma once
#include "progression/PlayerTimeLimitedBoosterBase.h"

namespace tw {

// The lifeguard moves `_speedModifier` times as fast while it runs; the movement reads
// SpeedModifier every physics step.
class PlayerSpeedUpBooster : public PlayerTimeLimitedBoosterBase<PlayerSpeedUpBooster> {
 public:
  float _speedModifier = 2;

  // `_speedModifier` while active, else 1 (also 1 for a modifier of 0 or less).
  float SpeedModifier() const;

  const char* AmountPrefsName() const override;
  BoosterType ThisBoosterType() const override { return BoosterType::Speed; }
  const char* StatMetricUses() const override { return "used_speedup"; }
  void OnActiveStateChanged(bool isActive) override;

  void Awake() override;
};

}  // namespace tw
