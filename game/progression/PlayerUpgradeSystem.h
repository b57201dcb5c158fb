#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class UpgradesScriptable;

// The hero level (0.._maxUpgradeLevel), kept in the preference store. Each hero level sets the
// swim level and the capacity level it comes with, and decides the lifeguard's outfit.
class PlayerUpgradeSystem : public Component, public SceneInstance<PlayerUpgradeSystem, InstancePolicy::FirstWins> {
 public:
  static constexpr const char* upgradeLevelPrefName = "PlayerUpgradeLevel";

  int _maxUpgradeLevel = 9;
  // Taken from the settings getter at creation; may be empty (the levels are written without it).
  std::shared_ptr<const UpgradesScriptable> upgradesInfo;
  // The new hero level, read back from the store.
  Event<int> OnPlayerUpgrade;

  static int GetCurrentUpgradeLevel();
  bool HasUpgrades() const { return GetCurrentUpgradeLevel() < _maxUpgradeLevel; }

  // Sets the hero level with its capacity and swim levels. No money and no range check: the
  // caller pays and keeps the levels in range.
  void MakePlayerUpgrade(int levelUpgrade, int newCapacity, int newWaterSpeedLevel);

  void Awake() override;
};

}  // namespace tw
