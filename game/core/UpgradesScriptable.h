#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/storage/JsonRecord.h"

namespace tw {

// The upgrade settings asset ("UpgradesComponent"): for each track (run, swim, capacity) its
// price step, effect step and highest level, and the operations that buy one level. The levels
// themselves live only in the preference store, so every read sees a level written anywhere.
//
// It sits in the core (not with the upgrade system in progression/) because the lifeguard's
// parameters turn its levels into speeds and capacity, and progression/ sits above the lifeguard.
class UpgradesScriptable {
 public:
  static constexpr std::string_view kAssetKind = "UpgradesScriptable";
  static inline StaticEvent<> OnRunUpgraded;
  static inline StaticEvent<> OnSwimUpgraded;
  static inline StaticEvent<> OnCapacityUpgraded;

  int runMaxLevel = 0;
  int runMoneyPerLevel = 0;
  // Land speed gained per run level, as a fraction of the base speed.
  float runSpeedPerLevelCoef = 0;
  int swimMaxLevel = 0;
  int swimMoneyPerLevel = 0;
  // Water speed gained per swim level, as a fraction of the base speed.
  float swimSpeedPerLevelCoef = 0;
  int capacityMaxLevel = 0;
  int capacityMoneyPerLevel = 0;
  // Carrying capacity at capacity level 0.
  int startCapacity = 0;

  static const char* RunPrefName();
  static const char* SwimPrefName();
  static const char* CapacityPrefName();

  static int RunCurrentLevel();
  static int SwimCurrentLevel();
  static int CapacityCurrentLevel();

  // The price of the next level: the track's step times (level + 1).
  int RunCurrentUpgradeCost() const;
  int SwimCurrentUpgradeCost() const;
  int CapacityCurrentUpgradeCost() const;

  // 1 + the track's effect step times its level.
  float RunCurrentSpeedCoef() const;
  float SwimCurrentSpeedCoef() const;
  // startCapacity + capacity level.
  int GetCurrentCapacity() const;

  // Buy one level: false, with nothing spent or written, at the track's maximum or when the wallet
  // refuses the price. The wallet's refusal is the only check of the money.
  bool TryUpgradeRunLevel() const;
  bool TryUpgradeSwimLevel() const;
  bool TryUpgradeCapacityLevel() const;

  // The effect steps, at most kMaxSpeedStepPerLevel (a level adding ten times the base speed) and
  // not below 0: a larger one would send the lifeguard across the beach in a frame.
  static constexpr float kMaxSpeedStepPerLevel = 10;
  void KeepFieldsInRange(std::vector<std::string>& problems);

  // No payment and no limit: the caller keeps the level in range.
  static void UpgradeCapacityLevelFree();
  static void SetCapacityLevel(int level);
  // No event: the swim speed is read afresh wherever it is used.
  static void SetSwimSpeedLevel(int level);
};
TW_RECORD(UpgradesScriptable, runMaxLevel, runMoneyPerLevel, runSpeedPerLevelCoef, swimMaxLevel, swimMoneyPerLevel,
          swimSpeedPerLevelCoef, capacityMaxLevel, capacityMoneyPerLevel, startCapacity)

}  // namespace tw
