#pragma once
#include "platform/core/Component.h"

namespace tw {

// A marker placed on building scenes; it has no behaviour of its own.
class BuildingMoneyGeneratorSystem : public Component {};

}  // namespace tw
