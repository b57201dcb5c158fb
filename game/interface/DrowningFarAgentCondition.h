#pragma once
#include "interface/DrowningPollingCondition.h"

namespace tw {

// Reached while a drowning swimmer is beyond the lifeguard's far distance.
class DrowningFarAgentCondition : public DrowningPollingCondition {
 public:
  bool IsReached() const override;
};

}  // namespace tw
