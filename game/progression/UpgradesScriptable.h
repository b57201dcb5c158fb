#pragma once
#include <string_view>
#include "platform/core/Event.h"
#include "platform/storage/JsonRecord.h"

namespace tw {

// The upgrade settings asset ("UpgradesComponent"): for each track (run, swim, capacity) its
// price step, effect step and highest level. Designer values.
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
};
TW_RECORD(UpgradesScriptable, runMaxLevel, runMoneyPerLevel, runSpeedPerLevelCoef, swimMaxLevel, swimMoneyPerLevel,
          swimSpeedPerLevelCoef, capacityMaxLevel, capacityMoneyPerLevel, startCapacity)

}  // namespace tw
