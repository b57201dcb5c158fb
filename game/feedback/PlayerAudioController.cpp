/*
 * Turns the animator's state and the object's height into a movement loop and a splash, once per
 * frame. Update silences the loop when there is no forward movement or sound is off, then tracks
 * entry into deep water, then swaps the clip if the choice changed.
 */
#include "feedback/PlayerAudioController.h"

#include "interface/SoundButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/presentation/Animator.h"

namespace tw {

WorldSFX PlayerAudioController::ChooseLoop(bool swimming, bool torpedo, float y) {
  if (swimming && torpedo) return WorldSFX::SwimmingTorpdo;
  if (swimming) return WorldSFX::Swimming;
  // This split is at height 0, not at waterDepth: 0.2 gives StepRunning, while 0 and -0.5 give
  // StepWater.
  return y > 0 ? WorldSFX::StepRunning : WorldSFX::StepWater;
}

void PlayerAudioController::Update() {
  Animator* a = animator.Get();
  if (!a) return;
  AudioSource* loop = audioSource.Get();
  // Returning here leaves inWater untouched, so sinking while still is noticed on the next moving
  // frame.
  if (!(a->GetFloat("vertical") > 0) || !SoundButton::isSoundOn()) {
    if (loop) loop->SetEnabled(false);
    return;
  }
  if (loop) loop->SetEnabled(true);

  const float y = transform().Position().y;
  // The flag makes the splash fire once per entry. At the default -0.9, going from -0.8 to -1.0
  // splashes, and y must rise above -0.9 before it can again.
  if (inWater) {
    if (y > waterDepth) inWater = false;
  } else if (y < waterDepth) {
    inWater = true;
    const AudioClipId* splash = worldSoundData ? worldSoundData->Clip(WorldSFX::StepIntoWater) : nullptr;
    if (AudioSource* s = audioSource_StepIntoWater.Get(); s && splash) s->PlayOneShot(*splash);
    OnPlayerSteppedInWater.Raise();
  }

  const WorldSFX id = ChooseLoop(a->GetBool("swimming"), a->GetBool("torpedo"), y);
  const AudioClipId* clip = worldSoundData ? worldSoundData->Clip(id) : nullptr;
  // The same clip (even from another row) keeps playing; a missing one leaves the loop silent.
  const bool same = clip == previousAudioClip_ || (clip && previousAudioClip_ && *clip == *previousAudioClip_);
  if (same) return;
  previousAudioClip_ = clip;
  if (!loop) return;
  if (clip) {
    loop->clip = *clip;
    loop->Play();
  } else {
    loop->Stop();
    loop->clip = AudioClipId();
  }
}

}  // namespace tw
