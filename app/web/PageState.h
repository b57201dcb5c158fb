#pragma once
#include "app/FrameTimes.h"

namespace tw::app {

// The page's record of the game's update time per frame (read by the page for its figures).
FrameTimes& PageFrameTimes();

}  // namespace tw::app
