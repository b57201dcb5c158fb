#include "lifeguard/PlayerParametersContainer.h"

#include <algorithm>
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

namespace {
// Levels only the settings' highest level gives meaning to; without settings a generous bound
// keeps the arithmetic below safe.
constexpr int kMaxLevelWithoutSettings = 1000;
// No chain is ever longer than this, whatever the settings and boosters multiply.
constexpr int kMaxCapacity = 10000;

int StoredLevel(const char* key, int settingsMaxLevel, bool haveSettings) {
  const int maxLevel = haveSettings ? std::max(0, settingsMaxLevel) : kMaxLevelWithoutSettings;
  return PlayerPrefs::GetIntInRange(key, 0, 0, maxLevel);
}
}  // namespace

const UpgradesScriptable& PlayerParametersContainer::Settings() {
  static const UpgradesScriptable none{};
  const PlayerParametersContainer* p = Instance();
  return p && p->upgradesSettings ? *p->upgradesSettings : none;
}

bool PlayerParametersContainer::HaveSettings() {
  const PlayerParametersContainer* p = Instance();
  return p && p->upgradesSettings;
}

float PlayerParametersContainer::CurrentSpeed() {
  const int level = StoredLevel(PersistentKeys::RunUpgradeLevel, Settings().runMaxLevel, HaveSettings());
  return DefaultSpeed() * (Settings().runSpeedPerLevelCoef * level + 1);
}

float PlayerParametersContainer::CurrentSwimSpeed() {
  const int level = StoredLevel(PersistentKeys::SwimUpgradeLevel, Settings().swimMaxLevel, HaveSettings());
  return DefaultSpeed() * (Settings().swimSpeedPerLevelCoef * level + 1);
}

int PlayerParametersContainer::CurrentCapacity() {
  const int level = StoredLevel(PersistentKeys::CapacityUpgradeLevel, Settings().capacityMaxLevel, HaveSettings());
  const PlayerParametersContainer* p = Instance();
  const float multiplier = p ? p->capacityMultiplier : 1.0f;
  // Rounded down; the small allowance keeps a factor and its reciprocal from losing a whole
  // place to float rounding (1.5 then 1/1.5 must give back the capacity it started with).
  const double base = static_cast<double>(Settings().startCapacity) + level;
  const double capacity = std::floor(static_cast<float>(multiplier * static_cast<float>(base)) + 1e-4f);
  if (!(capacity >= 0)) return 0;  // NaN too
  return capacity > kMaxCapacity ? kMaxCapacity : static_cast<int>(capacity);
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
