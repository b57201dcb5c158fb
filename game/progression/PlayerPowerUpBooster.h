#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "progression/PlayerTimeLimitedBoosterBase.h"

namespace tw {

class LegacyAnimation;

// The lifeguard carries `_capacityModifier` times as many swimmers while it runs.
class PlayerPowerUpBooster : public PlayerTimeLimitedBoosterBase<PlayerPowerUpBooster> {
 public:
  static constexpr float kIdleDelay = 0.82f;

  float _capacityModifier = 2;
  Ref<LegacyAnimation> _animation;
  std::string _activatedClip;
  std::string _deactivatedClip;
  std::string _idleActivatedClip;

  // The capacity factor of every power booster running now: exactly 1 with none, so the
  // capacity comes back whole however many casts and expiries came before.
  float ActiveCapacityFactor() const;

  const char* AmountPrefsName() const override;
  BoosterType ThisBoosterType() const override { return BoosterType::Power; }
  const char* StatMetricUses() const override { return "used_powerup"; }
  void OnActiveStateChanged(bool isActive) override;
  void Awake() override;

 private:
  Sequence IdleLater();
  SequenceHandle idle_;
  mutable std::vector<PlayerPowerUpBooster*> boosters_;
};

}  // namespace tw
