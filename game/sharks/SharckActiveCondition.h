#pragma once
#include "platform/core/Component.h"

namespace tw {

// A marker the scenes place on shark objects; it has no fields and no behaviour.
class SharckActiveCondition : public Component {};

}  // namespace tw
