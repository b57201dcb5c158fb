#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class LegacyAnimation;

// A click on the button on this object plays the clip `animName` on `anim` in real time, so it
// runs while the game is paused (a menu's own opening, say).
class PlayAnimOnClick : public Component {
 public:
  std::string animName;
  Ref<LegacyAnimation> anim;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play();
  Subscription click_;
};

}  // namespace tw
