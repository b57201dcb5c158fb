#pragma once
#include "platform/storage/JsonRecord.h"

namespace tw {

enum class BoosterType : int { Lifebuoy = 0, Speed = 1, Power = 2 };

// Files hold the kind as its number; one outside the list is not a BoosterType.
TW_ENUM_RANGE(BoosterType, BoosterType::Lifebuoy, BoosterType::Power)

}  // namespace tw
