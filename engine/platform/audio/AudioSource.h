#pragma once
#include <vector>

#include "platform/audio/AudioClipId.h"
#include "platform/core/Component.h"

namespace tw {

// A sound player on an object. Playback follows real (unscaled) time and each clip's known
// length, so IsPlaying means the same with or without an audio device. A disabled source (or
// one on an inactive object) plays nothing and stops what it was playing.
class AudioSource : public Component {
 public:
  AudioClipId clip;
  bool loop = false;
  float volume = 1;
  // Muted sources keep playing silently.
  bool mute = false;
  bool playOnAwake = false;
  // A loop stopped by disabling the source carries on from where it was when the source is
  // enabled again (a pause, as footsteps want), instead of staying stopped.
  bool resumeOnEnable = false;
  // A spatial source fades with its distance from the listener: full volume within
  // minDistance, silent beyond maxDistance, falling linearly between.
  bool spatial = false;
  float minDistance = 2;
  float maxDistance = 30;

  // Starts `clip` from the beginning (restarting it if it was playing). Nothing without a clip.
  void Play();
  void Stop();
  // Plays a clip once on top of whatever plays; one-shots overlap and are not stopped by Stop.
  void PlayOneShot(const AudioClipId& oneShot, float volumeScale = 1);
  // The main clip is playing (not counting one-shots).
  bool IsPlaying() const { return playing_; }
  // Seconds into the main clip.
  float PlaybackTime() const { return time_; }
  int ActiveOneShotCount() const { return static_cast<int>(oneShots_.size()); }
  const AudioClipId& LastOneShot() const { return lastOneShot_; }
  int OneShotCount() const { return oneShotCount_; }

  // Applies volume and mute changes to the sounds playing.
  void Refresh();
  // 0..1: the distance fall-off as of the last frame (1 for a source that is not spatial).
  float DistanceGain() const { return distanceGain_; }
  // The fall-off at `distance` from the listener.
  float GainAtDistance(float distance) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static constexpr int kMaxOneShots = 8;

 private:
  struct OneShot {
    int voice = -1;
    float remaining = 0;
    float scale = 1;
  };
  float CurrentVolume(float scale = 1) const;
  bool CanPlay() const;

  float ListenerGain() const;

  float distanceGain_ = 1;
  bool pausedByDisable_ = false;
  bool playing_ = false;
  float time_ = 0;
  float length_ = 0;
  int voice_ = -1;
  float appliedVolume_ = 1;
  std::vector<OneShot> oneShots_;
  AudioClipId lastOneShot_;
  int oneShotCount_ = 0;
};

}  // namespace tw
