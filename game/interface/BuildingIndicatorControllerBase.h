#pragma once
#include "interface/UIDirectionIndicatorControllerBase.h"

namespace tw {

// The indicator of a building site or of a building with money waiting: always full. While its
// target is on screen it shrinks to nothing (it stays live and comes back at the edge once the
// target leaves the screen), so its arrow never sits on the building it points at.
class BuildingIndicatorControllerBase : public UIDirectionIndicatorControllerBase {
 public:
  void DoTargetingLogicInUpdate(bool isInitial) override;
  // Swimmers come before buildings.
  float Urgency() const override { return -1; }
};

}  // namespace tw
