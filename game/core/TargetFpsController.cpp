/*
 * Passes the configured frame rate on in Awake; later changes to the field are not forwarded.
 */
#include "core/TargetFpsController.h"

#include "platform/core/Time.h"

namespace tw {

void TargetFpsController::Awake() { Time::Get().SetTargetFrameRate(_targetFps); }

}  // namespace tw
