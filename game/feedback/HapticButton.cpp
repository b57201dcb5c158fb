/*
 * Reads and reverses the vibration setting through HapticService, keeping no copy of its own.
 */
#include "feedback/HapticButton.h"

#include "feedback/HapticService.h"

namespace tw {

bool HapticButton::IsOn() const { return HapticService::VibrationEnabled(); }

void HapticButton::Flip() { HapticService::SetVibrationEnabled(!HapticService::VibrationEnabled()); }

}  // namespace tw
