/*
 * Mirrors the music setting onto this object's audio source, and reports it, on enabling and on
 * each change.
 */
#include "feedback/MusicActivity.h"

#include "interface/MusicButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "telemetry/Statistics.h"

namespace tw {

void MusicActivity::OnEnable() {
  _source = gameObject().GetComponent<AudioSource>();
  // Needed besides the subscription, since a change made while this was disabled was not heard.
  Apply();
  updated_ = MusicButton::MusicStateUpdated.Subscribe([this] { Apply(); });
}

void MusicActivity::OnDisable() { updated_.Reset(); }

void MusicActivity::Apply() {
  const bool on = MusicButton::isMusicOn();
  if (AudioSource* source = _source.Get()) source->SetEnabled(on);
  if (Statistics* statistics = Statistics::Instance()) statistics->SetMetric("music_off", on ? 1 : 0);
}

}  // namespace tw
