#pragma once
#include "interface/UIDirectionIndicatorControllerBase.h"

namespace tw {

// The indicator of a building site or of a building with money waiting: always full.
class BuildingIndicatorControllerBase : public UIDirectionIndicatorControllerBase {};

}  // namespace tw
