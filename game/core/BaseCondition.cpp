#include "core/BaseCondition.h"

namespace tw {

// Out of line so the class's vtable lives in one unit of the game library.
BaseCondition::~BaseCondition() = default;

}  // namespace tw
