#pragma once
#include "core/PersistentKeys.h"
#include "interface/ButtonBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;

// Turns sound effects on and off ("SoundState": 1 on, 0 off; absent or any value but 0 reads
// as on). The two pictures show which it is.
class SoundButton : public ButtonBase {
 public:
  static constexpr const char* kKey = PersistentKeys::SoundState;
  static inline StaticEvent<> SoundStateUpdated;

  Ref<GameObject> imageOn;
  Ref<GameObject> imageOff;

  static bool isSoundOn();

  void OnEnable() override;

 protected:
  void OnClickMethods() override;

 private:
  void RefreshImages();
};

}  // namespace tw
