#pragma once
#include "platform/core/Ref.h"
#include "progression/PlayerVisaulUpgrades.h"

namespace tw {

class GameObject;

// One outfit piece: its swimming and its land form (either may be empty) and the hero level from
// which it is worn.
struct UpgradeVisibleObject {
  Ref<GameObject> waterObject;
  Ref<GameObject> groundObject;
  int levelToUnlock = 0;
  PlayerVisaulUpgrades upgradeType = PlayerVisaulUpgrades::RescueBouy;
};

}  // namespace tw
