#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace tw::app {

// Plays synthesised clips through SDL_mixer: no sound files are needed. Clips of the sound bank
// are synthesised from their patches when prepared (at start); an id the bank lacks gets a short
// tone that follows from the id, so a clip always sounds the same.
class SdlMixerAudioBackend final : public AudioBackend {
 public:
  // Opens the audio device; null (with a log line) when there is none, so the caller keeps
  // the silent backend.
  static std::unique_ptr<SdlMixerAudioBackend> Open();
  // Use Open(); a backend made directly has no device until Open's steps ran.
  SdlMixerAudioBackend() = default;
  ~SdlMixerAudioBackend() override;

  void Prepare(const AudioClipId& clip, const SoundPatch& patch) override;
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
  void Load(Clip& clip, const std::vector<int16_t>& mono);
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
