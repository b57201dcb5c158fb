#pragma once
#include "interface/ButtonBase.h"

namespace tw {

class GameObject;

// Tells the whole game that this button was clicked (the click sound and the haptic tap listen).
class ButtonOnClickEventCaller : public ButtonBase {
 public:
  static inline StaticEvent<GameObject*> OnAnyButtonClick;

 protected:
  void OnClickMethods() override;
};

}  // namespace tw
