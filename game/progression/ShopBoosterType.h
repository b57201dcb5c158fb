#pragma once

namespace tw {

// What a booster cell of the shop sells; Strength is the power booster.
enum class ShopBoosterType : int { Lifebuoy = 0, Speed = 1, Strength = 2 };

}  // namespace tw
