#pragma once
#include <memory>

#include "feedback/WorldSoundsData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Animator;
class AudioSource;

// The lifeguard's movement sounds: a loop that follows what it is doing (running, wading,
// swimming, the torpedo stroke) and a splash when it goes into deep water while moving. The
// loop source is set up again only when the chosen clip changes, never every frame.
class PlayerAudioController : public Component {
 public:
  // Raised at the moment the lifeguard enters deep water while moving.
  static inline StaticEvent<> OnPlayerSteppedInWater;

  std::shared_ptr<const WorldSoundsData> worldSoundData;
  Ref<AudioSource> audioSource;                // the looping movement source
  Ref<AudioSource> audioSource_StepIntoWater;  // the splash
  Ref<Animator> animator;
  float waterDepth = -0.9f;  // below this height the lifeguard is in deep water
  bool inWater = false;

  // The clip last started on the loop source (null before the first).
  const AudioClipId* PreviousAudioClip() const { return previousAudioClip_; }
  // The loop the lifeguard's state asks for at height y.
  static WorldSFX ChooseLoop(bool swimming, bool torpedo, float y);

  void Update() override;

 private:
  const AudioClipId* previousAudioClip_ = nullptr;
};

}  // namespace tw
