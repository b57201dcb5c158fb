/*
 * Stores a hero level and passes on the capacity and swim levels that come with it.
 * MakePlayerUpgrade raises its event last, so handlers run after all three have been set.
 */
#include "progression/PlayerUpgradeSystem.h"

#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "platform/storage/PlayerPrefs.h"
#include "telemetry/Statistics.h"

namespace tw {

int PlayerUpgradeSystem::GetCurrentUpgradeLevel() { return PlayerPrefs::GetInt(upgradeLevelPrefName, 0); }

void PlayerUpgradeSystem::Awake() { upgradesInfo = StaticScriptableGetter::UpgradesInfo(); }

void PlayerUpgradeSystem::MakePlayerUpgrade(int levelUpgrade, int newCapacity, int newWaterSpeedLevel) {
  PlayerPrefs::SetInt(upgradeLevelPrefName, levelUpgrade);
  if (Statistics* stats = Statistics::Instance()) {
    stats->SetMaxMetric("last_upgrade", levelUpgrade);
    // Only the exact top level counts as 1: with the default maximum of 9, level 9 gives 1 and
    // level 8 gives 0.
    stats->SetMaxMetric("all_upgrades_done", levelUpgrade == _maxUpgradeLevel ? 1 : 0);
  }
  UpgradesScriptable::SetCapacityLevel(newCapacity);
  UpgradesScriptable::SetSwimSpeedLevel(newWaterSpeedLevel);
  OnPlayerUpgrade.Raise(GetCurrentUpgradeLevel());
}

}  // namespace tw
