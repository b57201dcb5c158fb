/*
 * Prices and applies upgrades on three tracks, run, swim and capacity, which share one purchase
 * path. A purchase reads the track's level from the preference store, compares it with the asset's
 * maximum, takes the price from the wallet, then writes the next level and raises the track's
 * event. No level is cached here, so costs, speed factors and capacity are worked out from the
 * store at each call.
 */
#include "core/UpgradesScriptable.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "platform/storage/PlayerPrefs.h"

#include <fmt/format.h>

namespace tw {
namespace {

// A damaged store may hold a negative level; it counts as none (with a warning).
int Level(const char* key) { return PlayerPrefs::GetIntInRange(key, 0, 0, std::numeric_limits<int>::max()); }

// step × (level + 1), held at the int's top rather than wrapping to a negative price.
int Cost(int step, int level) {
  if (step < 0) step = 0;  // a negative price would pay the player for buying
  // Both operands are widened first, since level + 1 alone would overflow at the largest int. Step
  // 50 at level 2 costs 150; step 2,000,000 at level 1999 gives 4,000,000,000 and is held at
  // 2,147,483,647.
  const int64_t cost = int64_t{step} * (int64_t{level} + 1);
  return cost > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(cost);
}

bool TryUpgrade(const char* key, int maxLevel, int step, std::string_view reason, StaticEvent<>& upgraded) {
  const int level = Level(key);
  // A stored level can already be above the maximum, because the free setters do not check it.
  if (level >= maxLevel) return false;
  if (!MoneyGlobalController::SpendMoney(Cost(step, level), reason)) return false;
  // The level is read again after the payment, so a change made during the spending is built upon,
  // not overwritten. The event follows the write, so listeners read the new level.
  PlayerPrefs::SetInt(key, Level(key) + 1);
  upgraded.Raise();
  return true;
}

}  // namespace

const char* UpgradesScriptable::RunPrefName() { return PersistentKeys::RunUpgradeLevel; }
const char* UpgradesScriptable::SwimPrefName() { return PersistentKeys::SwimUpgradeLevel; }
const char* UpgradesScriptable::CapacityPrefName() { return PersistentKeys::CapacityUpgradeLevel; }

int UpgradesScriptable::RunCurrentLevel() { return Level(RunPrefName()); }
int UpgradesScriptable::SwimCurrentLevel() { return Level(SwimPrefName()); }
int UpgradesScriptable::CapacityCurrentLevel() { return Level(CapacityPrefName()); }

int UpgradesScriptable::RunCurrentUpgradeCost() const { return Cost(runMoneyPerLevel, RunCurrentLevel()); }
int UpgradesScriptable::SwimCurrentUpgradeCost() const { return Cost(swimMoneyPerLevel, SwimCurrentLevel()); }
int UpgradesScriptable::CapacityCurrentUpgradeCost() const {
  return Cost(capacityMoneyPerLevel, CapacityCurrentLevel());
}

// Level 0 leaves the speed unchanged; a step of 0.1 at level 3 gives 1.3.
float UpgradesScriptable::RunCurrentSpeedCoef() const { return 1 + runSpeedPerLevelCoef * RunCurrentLevel(); }
float UpgradesScriptable::SwimCurrentSpeedCoef() const { return 1 + swimSpeedPerLevelCoef * SwimCurrentLevel(); }
int UpgradesScriptable::GetCurrentCapacity() const { return startCapacity + CapacityCurrentLevel(); }

bool UpgradesScriptable::TryUpgradeRunLevel() const {
  return TryUpgrade(RunPrefName(), runMaxLevel, runMoneyPerLevel, "upgrade_run", OnRunUpgraded);
}
bool UpgradesScriptable::TryUpgradeSwimLevel() const {
  return TryUpgrade(SwimPrefName(), swimMaxLevel, swimMoneyPerLevel, "upgrade_swim", OnSwimUpgraded);
}
bool UpgradesScriptable::TryUpgradeCapacityLevel() const {
  return TryUpgrade(CapacityPrefName(), capacityMaxLevel, capacityMoneyPerLevel, "upgrade_capacity",
                    OnCapacityUpgraded);
}

void UpgradesScriptable::UpgradeCapacityLevelFree() {
  PlayerPrefs::SetInt(CapacityPrefName(), CapacityCurrentLevel() + 1);
  OnCapacityUpgraded.Raise();
}

void UpgradesScriptable::SetCapacityLevel(int level) {
  PlayerPrefs::SetInt(CapacityPrefName(), level);
  OnCapacityUpgraded.Raise();
}

void UpgradesScriptable::SetSwimSpeedLevel(int level) { PlayerPrefs::SetInt(SwimPrefName(), level); }

void UpgradesScriptable::KeepFieldsInRange(std::vector<std::string>& problems) {
  // The pairs hold pointers, so the correction reaches the fields themselves: 25 becomes 10, -1
  // becomes 0.
  for (auto [name, step] : {std::pair{"runSpeedPerLevelCoef", &runSpeedPerLevelCoef},
                            std::pair{"swimSpeedPerLevelCoef", &swimSpeedPerLevelCoef}}) {
    const float kept = std::clamp(*step, 0.0f, kMaxSpeedStepPerLevel);
    if (kept == *step) continue;
    // Reported before the assignment, while the rejected value is still there to print.
    problems.push_back(fmt::format("{} {} is outside 0..{}; {} is used", name, *step, kMaxSpeedStepPerLevel, kept));
    *step = kept;
  }
}

}  // namespace tw
