#pragma once
#include "core/PauseSignals.h"
#include "interface/ButtonBase.h"

namespace tw {

// The button that opens the settings menu: the pause control starts its wait.
class SettingsOpenButton : public ButtonBase {
 public:
  static inline StaticEvent<>& OnClick = PauseSignals::SettingsOpenClick;

 protected:
  void OnClickMethods() override { OnClick.Raise(); }
};

}  // namespace tw
