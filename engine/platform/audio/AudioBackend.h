#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClipId.h"

namespace tw {

struct SoundPatch;

// Where sounds actually go. Voices are small handles the backend hands out; -1 means none.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Readies a clip from its patch before it is first played (at start, not in a frame).
  virtual void Prepare(const AudioClipId& /*clip*/, const SoundPatch& /*patch*/) {}
  // Starts a clip; returns a voice handle or -1 if it could not be played.
  virtual int Play(const AudioClipId& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Seconds, or a negative value when the backend does not know the clip.
  virtual float ClipLength(const AudioClipId& /*clip*/) const { return -1; }
};

// Plays nothing (headless runs, tests, and the fallback when no audio device opens), but keeps
// a record of what would have been heard, for tests and the run's summary: plays per clip, the
// most recent plays in order, and the loops still running.
class SilentAudioBackend final : public AudioBackend {
 public:
  static constexpr int kHistory = 256;
  static constexpr int kVoices = 64;

  SilentAudioBackend() { clips_.reserve(64); }

  void Prepare(const AudioClipId& clip, const SoundPatch&) override { Index(clip.id); }
  int Play(const AudioClipId& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;

  int PlayCount(std::string_view clip) const;
  int TotalPlays() const { return total_; }
  // Loops of this clip started and not stopped.
  int RunningLoops(std::string_view clip) const;
  // The volume a running voice of this clip was last given (the loudest when several); -1 if none runs.
  float RunningVolume(std::string_view clip) const;
  // The clips of the last plays, oldest first (for tests; allocates).
  std::vector<std::string> RecentPlays() const;
  // Forgets the counts and the history (the clips stay known).
  void ClearRecord();

 private:
  struct Voice {
    int handle = -1;
    int clip = -1;
    bool loop = false;
    float volume = 0;
  };
  int Index(const std::string& id);
  int Find(std::string_view id) const;

  struct Clip {
    std::string id;
    int plays = 0;
  };
  std::vector<Clip> clips_;
  std::array<int, kHistory> history_{};
  int historyCount_ = 0;
  std::array<Voice, kVoices> voices_{};
  int nextHandle_ = 0;
  int total_ = 0;
};

}  // namespace tw
