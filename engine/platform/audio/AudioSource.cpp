/*
 * Plays one main clip and up to eight overlapping one-shots as AudioSystem voices, and decides by
 * its own timers when they have ended. Play, PlayOneShot and OnEnable refresh the stored distance
 * gain before asking for a volume, because CurrentVolume reads that gain. Update then moves the
 * timers on, passes volume changes to the voices and ends what has run its length. OnDisable stops
 * everything but can leave a flag and a position for OnEnable to pick up.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace tw {

float AudioSource::CurrentVolume(float scale) const {
  return mute ? 0.0f : Mathf::Clamp01(volume) * scale * distanceGain_;
}

float AudioSource::GainAtDistance(float distance) const {
  if (!spatial) return 1;
  // Putting the edges in order makes a maxDistance below minDistance a hard cut, and equal edges
  // never reach the division. With edges 2 and 30, a distance of 16 gives 1 - 14 / 28 = 0.5.
  const float nearEdge = std::max(0.0f, minDistance);
  const float farEdge = std::max(nearEdge, maxDistance);
  if (distance <= nearEdge) return 1;
  if (distance >= farEdge) return 0;
  return 1 - (distance - nearEdge) / (farEdge - nearEdge);
}

float AudioSource::ListenerGain() const {
  if (!spatial) return 1;
  AudioListener* listener = AudioListener::Instance();
  if (!listener || !listener->IsActiveAndEnabled()) return 1;
  return GainAtDistance(Vec3::Distance(transform().Position(), listener->transform().Position()));
}

bool AudioSource::CanPlay() const { return IsActiveAndEnabled(); }

void AudioSource::Play() {
  if (clip.Empty() || !CanPlay()) return;
  AudioSystem& audio = AudioSystem::Get();
  audio.StopVoice(voice_);
  distanceGain_ = ListenerGain();
  length_ = audio.ClipLength(clip);
  time_ = 0;
  playing_ = true;
  appliedVolume_ = CurrentVolume();
  voice_ = audio.StartVoice(clip, appliedVolume_, loop);
}

void AudioSource::Stop() {
  // Clearing the flag here lets a Stop on a disabled source cancel the resume that OnDisable
  // arranged.
  pausedByDisable_ = false;
  if (voice_ >= 0) AudioSystem::Get().StopVoice(voice_);
  voice_ = -1;
  playing_ = false;
  time_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipId& oneShot, float volumeScale) {
  if (oneShot.Empty() || !CanPlay()) return;
  AudioSystem& audio = AudioSystem::Get();
  distanceGain_ = ListenerGain();
  // At the limit the oldest one-shot is cut off to make room.
  if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
    audio.StopVoice(oneShots_.front().voice);
    oneShots_.erase(oneShots_.begin());
  }
  if (oneShots_.capacity() < static_cast<size_t>(kMaxOneShots)) oneShots_.reserve(kMaxOneShots);
  OneShot shot;
  shot.scale = volumeScale;
  shot.voice = audio.StartVoice(oneShot, CurrentVolume(volumeScale), false);
  shot.remaining = audio.ClipLength(oneShot);
  oneShots_.push_back(shot);
  lastOneShot_ = oneShot;
  ++oneShotCount_;
}

void AudioSource::Refresh() {
  AudioSystem& audio = AudioSystem::Get();
  appliedVolume_ = CurrentVolume();
  audio.SetVoiceVolume(voice_, appliedVolume_);
  for (auto& s : oneShots_) audio.SetVoiceVolume(s.voice, CurrentVolume(s.scale));
}

void AudioSource::Awake() {
  // Room for any clip id, so a clip set or played in a frame never grows a string.
  lastOneShot_.id.reserve(48);
  clip.id.reserve(48);
  oneShots_.reserve(kMaxOneShots);
}

void AudioSource::OnEnable() {
  if (pausedByDisable_ && !clip.Empty()) {
    pausedByDisable_ = false;
    AudioSystem& audio = AudioSystem::Get();
    // Unlike Play, this path leaves time_ alone, so PlaybackTime goes on from the value OnDisable
    // kept.
    distanceGain_ = ListenerGain();
    length_ = audio.ClipLength(clip);
    playing_ = true;
    appliedVolume_ = CurrentVolume();
    voice_ = audio.StartVoice(clip, appliedVolume_, loop);
    return;
  }
  pausedByDisable_ = false;
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Stop resets the time, the playing state and the pause flag, so they are read before it and the
  // kept ones put back after it.
  const float kept = time_;
  const bool pause = resumeOnEnable && loop && playing_;
  Stop();
  pausedByDisable_ = pause;
  if (pause) time_ = kept;
  AudioSystem& audio = AudioSystem::Get();
  for (auto& s : oneShots_) audio.StopVoice(s.voice);
  oneShots_.clear();
}

void AudioSource::Update() {
  float dt = Time::Get().UnscaledDeltaTime();
  distanceGain_ = ListenerGain();
  if (CurrentVolume() != appliedVolume_) Refresh();
  if (playing_) {
    time_ += dt;
    if (time_ >= length_) {
      if (loop && length_ > 0) {
        // A long frame may pass several repeats: 1.2 seconds into a 0.5 second loop leaves 0.2.
        time_ = std::fmod(time_, length_);
      } else {
        Stop();
      }
    }
  }
  // The index moves only when nothing is erased, as erasing shifts the next one-shot into the same
  // slot.
  for (size_t i = 0; i < oneShots_.size();) {
    oneShots_[i].remaining -= dt;
    if (oneShots_[i].remaining <= 0) {
      AudioSystem::Get().StopVoice(oneShots_[i].voice);
      oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace tw
