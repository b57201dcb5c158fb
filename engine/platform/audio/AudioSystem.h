#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipId.h"

namespace tw {

// The engine's audio service: the backend (silent unless the host installs one), the lengths
// of the clips (so sources know when a sound has finished, with or without a device) and
// counters the tests read.
class AudioSystem {
 public:
  static constexpr float kDefaultClipLength = 1.0f;

  AudioSystem();
  static AudioSystem& Get();

  AudioBackend& Backend() { return *backend_; }
  // Null installs the silent backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  void SetClipLength(const AudioClipId& clip, float seconds);
  // Registered length, else the backend's, else kDefaultClipLength.
  float ClipLength(const AudioClipId& clip) const;

  // 0..1, applied to every voice started from now on.
  float masterVolume = 1;

  // Sources call these; they count plays for tests.
  int StartVoice(const AudioClipId& clip, float volume, bool loop);
  void StopVoice(int voice);
  void SetVoiceVolume(int voice, float volume);
  // Times a clip was started (Play or PlayOneShot) since the service was made.
  int PlayCount(std::string_view clip) const;
  int TotalPlayCount() const { return totalPlays_; }
  const AudioClipId& LastPlayed() const { return lastPlayed_; }

 private:
  struct Entry {
    std::string id;
    float length = -1;
    int plays = 0;
  };
  Entry* Find(std::string_view id);
  const Entry* Find(std::string_view id) const;
  Entry& GetEntry(std::string_view id);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Entry> clips_;
  AudioClipId lastPlayed_;
  int totalPlays_ = 0;
};

}  // namespace tw
