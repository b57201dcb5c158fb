#pragma once
#include "platform/audio/AudioClipId.h"

namespace tw {

// Where sounds actually go. Voices are small handles the backend hands out; -1 means none.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip; returns a voice handle or -1 if it could not be played.
  virtual int Play(const AudioClipId& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Seconds, or a negative value when the backend does not know the clip.
  virtual float ClipLength(const AudioClipId& /*clip*/) const { return -1; }
};

// Plays nothing (headless runs, tests, and the fallback when no audio device opens).
class SilentAudioBackend final : public AudioBackend {
 public:
  int Play(const AudioClipId&, float, bool) override { return -1; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
};

}  // namespace tw
