#pragma once
#include "core/PersistentKeys.h"
#include "interface/ButtonBase.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;

// Turns the first-time hints on and off ("HintsOff": 1 off; absent or any other value reads as
// on). The two pictures show which it is.
class HintsButton : public ButtonBase {
 public:
  static constexpr const char* kKey = PersistentKeys::HintsOff;

  Ref<GameObject> imageOn;
  Ref<GameObject> imageOff;

  static bool AreHintsOn();

  void OnEnable() override;

 protected:
  void OnClickMethods() override;

 private:
  void RefreshImages();
};

}  // namespace tw
