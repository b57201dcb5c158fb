#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace tw::app {

// Plays a short synthesised tone per clip id through SDL_mixer: no sound files are needed.
// The tone (pitch, length, envelope) follows from the id, so a clip always sounds the same.
class SdlMixerAudioBackend final : public AudioBackend {
 public:
  // Opens the audio device; null (with a log line) when there is none, so the caller keeps
  // the silent backend.
  static std::unique_ptr<SdlMixerAudioBackend> Open();
  // Use Open(); a backend made directly has no device until Open's steps ran.
  SdlMixerAudioBackend() = default;
  ~SdlMixerAudioBackend() override;

  int Play(const AudioClipId& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  float ClipLength(const AudioClipId& clip) const override;

 private:
  struct Clip {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    float length = 0;
  };
  Clip& Get(const std::string& id);
  static float LengthFor(const std::string& id);
  bool ChannelMatches(int voice) const;

  static constexpr int kChannels = 32;
  int frequency_ = 44100;
  int channels_ = 1;
  bool open_ = false;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
  uint32_t serial_[kChannels] = {};
  bool ownsAudioSubsystem_ = false;
};

}  // namespace tw::app
