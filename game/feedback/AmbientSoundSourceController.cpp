/*
 * Looks up the clip for this object's place once, at creation, and starts it.
 */
#include "feedback/AmbientSoundSourceController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace tw {

void AmbientSoundSourceController::Awake() {
  _source = gameObject().GetComponent<AudioSource>();
  AudioSource* source = _source.Get();
  if (!source) return;
  const AudioClipId* clip = audioData ? audioData->Clip(ambientSFXSource) : nullptr;
  // Without a table or a matching row, a default id replaces any clip set on the source.
  source->clip = clip ? *clip : AudioClipId();
  source->Play();
}

}  // namespace tw
