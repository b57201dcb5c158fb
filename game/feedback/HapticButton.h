#pragma once
#include "interface/ButtonBase.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;

// Turns vibration on and off through HapticService; the two pictures show which it is. A press
// on it also asks for the warning pattern when the button carries a click-event caller.
class HapticButton : public ButtonBase {
 public:
  Ref<GameObject> imageOn;
  Ref<GameObject> imageOff;

  void OnEnable() override;

 protected:
  void OnClickMethods() override;

 private:
  void RefreshImages();
};

}  // namespace tw
