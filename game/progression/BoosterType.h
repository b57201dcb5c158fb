#pragma once

namespace tw {

enum class BoosterType : int { Lifebuoy = 0, Speed = 1, Power = 2 };

}  // namespace tw
