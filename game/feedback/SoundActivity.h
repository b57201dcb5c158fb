#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class AudioSource;

// Switches the audio source on its own object with the player's sound setting ("SoundState"),
// and reports the setting to the statistics ("sound_off" holds 1 while sound is on).
class SoundActivity : public Component {
 public:
  Ref<AudioSource> _source;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();
  Subscription updated_;
};

}  // namespace tw
