#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipId.h"
#include "platform/audio/SoundPatch.h"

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
  // Null installs the silent backend. The sound bank's clips are prepared on it at once.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // Every clip of the bank is checked, given its length and prepared on the backend now, so a
  // first play in a frame has nothing left to make. A later load adds to or replaces entries.
  void LoadSoundBank(const SoundBank& bank);
  // The checked patches, by clip id.
  const SoundBank& Bank() const { return bank_; }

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
  SoundBank bank_;
  std::vector<Entry> clips_;
  AudioClipId lastPlayed_;
  int totalPlays_ = 0;
};

}  // namespace tw
