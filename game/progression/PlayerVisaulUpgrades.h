#pragma once

namespace tw {

// The lifeguard's outfit pieces, in the order the hero levels unlock them.
enum class PlayerVisaulUpgrades : int {
  RescueBouy = 1,
  Rope = 2,
  LifeVest = 3,
  Belt = 4,
  Flippers = 5,
  Mask = 6,
  Tube = 7,
  Torpedo = 8,
  Turbo = 9,
};

}  // namespace tw
