#pragma once
#include <memory>

#include "feedback/GlobalSoundsData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class AudioSource;
enum class BoosterType : int;

// Turns the game's events into the global cues, each a one-shot on the audio source of its own
// object (so one-shots overlap). Gameplay code plays no sound itself.
class GlobalSoundsEventHandler : public Component {
 public:
  std::shared_ptr<const GlobalSoundsData> globalSoundsData;
  Ref<AudioSource> _source;

  // The cue of a booster cast; None for a value that names no booster.
  static GlobalSFX SoundForBooster(BoosterType type);
  // Plays the table's clip for `id` once; nothing without a clip or a source.
  void Play(GlobalSFX id);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscriptions subscriptions_;
};

}  // namespace tw
