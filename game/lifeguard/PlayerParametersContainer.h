#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class UpgradesScriptable;

// The lifeguard's run speed, swim speed and carrying capacity, for the whole game. The static
// values are worked out from the stored upgrade levels on every read, with the settings and the
// capacity multiplier of the current instance (the latest created). Without an instance they use
// the defaults: base speed 12, no upgrade steps, start capacity 0, multiplier 1. Becoming the
// instance raises SpeedUpdated and CapacityUpdated, as the values change with it.
class PlayerParametersContainer : public Component,
                                  public SceneInstance<PlayerParametersContainer, InstancePolicy::LatestWins> {
 public:
  // Base speed of the lifeguard, units per second.
  float _defaultSpeed = 12;
  // The upgrade settings, taken at creation.
  std::shared_ptr<const UpgradesScriptable> upgradesSettings;
  // The product of the capacity factors of the active boosters.
  float capacityMultiplier = 1;

  static inline StaticEvent<> SpeedUpdated;
  static inline StaticEvent<> CapacityUpdated;

  static float CurrentSpeed();
  static float CurrentSwimSpeed();
  static int CurrentCapacity();
  // Multiplies the capacity multiplier (a booster's factor when it starts, its reciprocal when it
  // ends), then raises CapacityUpdated.
  static void MultiplyCapacity(float multiplier);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static const UpgradesScriptable& Settings();
  static bool HaveSettings();

  Subscription runUpgraded_;
  Subscription capacityUpgraded_;
};

}  // namespace tw
