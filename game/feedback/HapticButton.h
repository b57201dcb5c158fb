#pragma once
#include "interface/ToggleButtonBase.h"

namespace tw {

// Turns vibration on and off through HapticService; the two pictures show which it is. A press
// on it also asks for the warning pattern when the button carries a click-event caller.
class HapticButton : public ToggleButtonBase {
 protected:
  bool IsOn() const override;
  void Flip() override;
};

}  // namespace tw
