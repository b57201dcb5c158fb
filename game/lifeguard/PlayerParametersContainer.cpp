#include "lifeguard/PlayerParametersContainer.h"

#include <cmath>

#include "core/PersistentKeys.h"
#include "core/StaticScriptableGetter.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/UpgradesScriptable.h"

namespace tw {

namespace {
float DefaultSpeed() {
  auto* p = PlayerParametersContainer::Instance();
  return p ? p->_defaultSpeed : 12.0f;
}
}  // namespace

const UpgradesScriptable& PlayerParametersContainer::Settings() {
  static const UpgradesScriptable none{};
  const PlayerParametersContainer* p = Instance();
  return p && p->upgradesSettings ? *p->upgradesSettings : none;
}

float PlayerParametersContainer::CurrentSpeed() {
  const int level = PlayerPrefs::GetInt(PersistentKeys::RunUpgradeLevel, 0);
  return DefaultSpeed() * (Settings().runSpeedPerLevelCoef * level + 1);
}

float PlayerParametersContainer::CurrentSwimSpeed() {
  const int level = PlayerPrefs::GetInt(PersistentKeys::SwimUpgradeLevel, 0);
  return DefaultSpeed() * (Settings().swimSpeedPerLevelCoef * level + 1);
}

int PlayerParametersContainer::CurrentCapacity() {
  const int level = PlayerPrefs::GetInt(PersistentKeys::CapacityUpgradeLevel, 0);
  const PlayerParametersContainer* p = Instance();
  const float multiplier = p ? p->capacityMultiplier : 1.0f;
  // Rounded down; the small allowance keeps a factor and its reciprocal from losing a whole
  // place to float rounding (1.5 then 1/1.5 must give back the capacity it started with).
  return static_cast<int>(std::floor(multiplier * static_cast<float>(Settings().startCapacity + level) + 1e-4f));
}

void PlayerParametersContainer::MultiplyCapacity(float multiplier) {
  PlayerParametersContainer* p = Instance();
  if (!p) {
    LogWarning("PlayerParametersContainer: no instance, the capacity factor {} is ignored", multiplier);
    return;
  }
  p->capacityMultiplier *= multiplier;
  CapacityUpdated.Raise();
}

void PlayerParametersContainer::Awake() {
  upgradesSettings = StaticScriptableGetter::UpgradesInfo();
  // A new instance changes what every reader works out (settings, base speed, multiplier).
  // Whoever was enabled before it on the same template has copied the defaults, so tell them.
  SpeedUpdated.Raise();
  CapacityUpdated.Raise();
}

void PlayerParametersContainer::OnEnable() {
  runUpgraded_ = UpgradesScriptable::OnRunUpgraded.Subscribe([] { SpeedUpdated.Raise(); });
  capacityUpgraded_ = UpgradesScriptable::OnCapacityUpgraded.Subscribe([] { CapacityUpdated.Raise(); });
}

void PlayerParametersContainer::OnDisable() {
  runUpgraded_.Reset();
  capacityUpgraded_.Reset();
}

}  // namespace tw
