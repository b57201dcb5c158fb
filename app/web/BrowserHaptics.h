#pragma once
#include "platform/services/IHaptics.h"

namespace tw::app {

// Haptics in a browser: each kind is a navigator.vibrate pattern where the browser has it, nothing
// where it has not. The game's vibration switch is checked before this is asked.
class BrowserHaptics : public IHaptics {
 public:
  void Play(HapticKind kind) override;
};

}  // namespace tw::app
