#include "app/Autopilot.h"

#include "platform/core/Engine.h"

namespace tw::app {

void Autopilot::Drive(Engine&) {}

}  // namespace tw::app
