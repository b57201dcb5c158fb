#pragma once
#include "core/PersistentKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Button;
class GameObject;

// Turns the music on and off ("MusicState": 1 on, 0 off; absent or any value but 0 reads as on).
// Not a ButtonBase: it listens to its button only while enabled.
class MusicButton : public Component {
 public:
  static constexpr const char* kKey = PersistentKeys::MusicState;
  static inline StaticEvent<> MusicStateUpdated;

  Ref<GameObject> imageOn;
  Ref<GameObject> imageOff;

  static bool isMusicOn();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();
  void RefreshImages();

  Subscription click_;
};

}  // namespace tw
