#pragma once
#include <memory>

#include "feedback/AmbientSoundsData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class AudioSource;

// The loop of a place (a bar, the clinic, a shower): starts at creation on the audio source of
// its own object. Looping, volume and the fall-off with distance are that source's settings.
class AmbientSoundSourceController : public Component {
 public:
  std::shared_ptr<const AmbientSoundsData> audioData;
  AmbientSFX ambientSFXSource = AmbientSFX::None;
  Ref<AudioSource> _source;

  void Awake() override;
};

}  // namespace tw
