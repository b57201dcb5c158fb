#pragma once
#include "interface/DrowningPollingCondition.h"

namespace tw {

// Reached while a drowning swimmer is near the lifeguard (within the lifebuoy's cast radius).
class DrowningNearAgentCondition : public DrowningPollingCondition {
 public:
  bool IsReached() const override;
};

}  // namespace tw
