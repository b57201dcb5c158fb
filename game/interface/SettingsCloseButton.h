#pragma once
#include "core/PauseSignals.h"
#include "interface/ButtonBase.h"

namespace tw {

// The button that closes the settings menu: the pause control lets go when no other window is open.
class SettingsCloseButton : public ButtonBase {
 public:
  static inline StaticEvent<>& OnClick = PauseSignals::SettingsCloseClick;

 protected:
  void OnClickMethods() override { OnClick.Raise(); }
};

}  // namespace tw
