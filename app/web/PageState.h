#pragma once
#include "app/FrameTimes.h"

namespace tw::app {

// The update times the page reports (the window host's own record of them).
void SetPageFrameTimes(FrameTimes* times);

}  // namespace tw::app
