/*
 * Mirrors the sound setting onto this object's audio source, and reports it, on enabling and on
 * each change.
 */
#include "feedback/SoundActivity.h"

#include "interface/SoundButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "telemetry/Statistics.h"

namespace tw {

void SoundActivity::Awake() { _source = gameObject().GetComponent<AudioSource>(); }

void SoundActivity::OnEnable() {
  // Looked up again on each enable, so a source added since Awake is found.
  _source = gameObject().GetComponent<AudioSource>();
  // Catches up with changes made while no subscription was held.
  Apply();
  updated_ = SoundButton::SoundStateUpdated.Subscribe([this] { Apply(); });
}

void SoundActivity::OnDisable() { updated_.Reset(); }

void SoundActivity::Apply() {
  const bool on = SoundButton::isSoundOn();
  if (AudioSource* source = _source.Get()) source->SetEnabled(on);
  if (Statistics* statistics = Statistics::Instance()) statistics->SetMetric("sound_off", on ? 1 : 0);
}

}  // namespace tw
