#pragma once
#include "interface/DrowningPollingCondition.h"

namespace tw {

// Reached while a near drowning swimmer has less than `_percent` of its drowning time left.
class DrownedAgentAvailableConditon : public DrowningPollingCondition {
 public:
  float _percent = 0.5f;

  bool IsReached() const override;
};

}  // namespace tw
