#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class AudioSource;

// Switches the audio source on its own object with the player's music setting ("MusicState"),
// and reports the setting to the statistics ("music_off" holds 1 while music is on).
class MusicActivity : public Component {
 public:
  Ref<AudioSource> _source;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();
  Subscription updated_;
};

}  // namespace tw
