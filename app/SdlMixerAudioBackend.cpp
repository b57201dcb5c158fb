/*
 * Turns clip ids into PCM buffers held in memory and plays them on the mixer's channels. Open
 * settles the sample rate and channel count first, since the buffers are built in that format;
 * Prepare then fills a clip from its patch, or Get makes a tone when Play meets an id without one.
 * Each Clip owns the samples its chunk points into, so the chunk has to go first. Play returns a
 * number that joins channel and serial, and Stop and SetVolume act only while that serial is the
 * channel's latest.
 */
#include "app/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/SoundPatch.h"

#include "platform/diagnostics/Log.h"
#include "platform/math/Mathf.h"

namespace tw::app {
namespace {

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

bool Contains(const std::string& s, const char* word) {
  std::string lower;
  lower.reserve(s.size());
  for (char c : s) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower.find(word) != std::string::npos;
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open() {
  auto backend = std::make_unique<SdlMixerAudioBackend>();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogWarning("Audio: no audio device ({}); the game stays silent", SDL_GetError());
      return nullptr;
    }
    backend->ownsAudioSubsystem_ = true;
  }
  if (Mix_OpenAudio(backend->frequency_, AUDIO_S16SYS, 1, 1024) != 0) {
    LogWarning("Audio: the mixer could not open the device ({}); the game stays silent", Mix_GetError());
    if (backend->ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared because the backend is destroyed on return, and its destructor would otherwise quit
    // the subsystem a second time.
    backend->ownsAudioSubsystem_ = false;
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may run at other settings than those asked for. Raw chunks are played without
  // conversion, so clips have to be built with the real rate and channel count.
  Mix_QuerySpec(&frequency, &format, &channels);
  if (frequency > 0) backend->frequency_ = frequency;
  if (channels > 0) backend->channels_ = channels;
  if (format != AUDIO_S16SYS) {
    LogWarning("Audio: the device wants a sample format other than 16-bit; the game stays silent");
    Mix_CloseAudio();
    if (backend->ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    backend->ownsAudioSubsystem_ = false;
    return nullptr;
  }
  // Set only once the format is accepted: the failure path above closes the mixer itself, and the
  // destructor closes it when this is true.
  backend->open_ = true;
  Mix_AllocateChannels(kChannels);
  LogInfo("Audio: mixer open at {} Hz", backend->frequency_);
  return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [id, clip] : clips_)
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
  if (open_) Mix_CloseAudio();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

float SdlMixerAudioBackend::LengthFor(const std::string& id) {
  if (Contains(id, "music") || Contains(id, "ambient")) return 2.0f;
  if (Contains(id, "step") || Contains(id, "swim") || Contains(id, "water")) return 0.5f;
  return 0.12f + static_cast<float>(Hash(id) % 5) * 0.04f;
}

// An id not built yet gets the length Get would give it, so asking does not create the clip.
float SdlMixerAudioBackend::ClipLength(const AudioClipId& clip) const {
  auto it = clips_.find(clip.id);
  return it != clips_.end() ? it->second->length : LengthFor(clip.id);
}

SdlMixerAudioBackend::Clip& SdlMixerAudioBackend::Get(const std::string& id) {
  auto it = clips_.find(id);
  if (it != clips_.end()) return *it->second;
  auto clip = std::make_unique<Clip>();
  clip->length = LengthFor(id);
  int count = std::max(1, static_cast<int>(clip->length * static_cast<float>(frequency_)));
  clip->samples.resize(static_cast<size_t>(count) * static_cast<size_t>(channels_));
  // A note of a pentatonic scale picked by the id; long clips are soft and fade at both ends
  // so they loop without a click.
  static const float kScale[] = {261.63f, 293.66f, 329.63f, 392.0f, 440.0f, 523.25f, 587.33f, 659.25f};
  uint32_t h = Hash(id);
  float f = kScale[h % 8];
  bool longClip = clip->length >= 0.5f;
  float amplitude = longClip ? 0.08f : 0.25f;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frequency_);
    float progress = static_cast<float>(i) / static_cast<float>(count);
    // A long clip rises and falls along half a sine wave. A short one ramps up over its first 2%
    // while decaying towards exp(-5), under 1% of its level, by the end.
    float envelope =
        longClip ? std::sin(Mathf::PI * progress) : std::exp(-5.0f * progress) * std::min(1.0f, progress * 50);
    float v = std::sin(2 * Mathf::PI * f * t) + 0.3f * std::sin(4 * Mathf::PI * f * t);
    auto sample = static_cast<int16_t>(Mathf::Clamp(v * envelope * amplitude, -1.0f, 1.0f) * 32767);
    for (int ch = 0; ch < channels_; ++ch) clip->samples[static_cast<size_t>(i * channels_ + ch)] = sample;
  }
  clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                  static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
  if (open_) LogWarning("Audio: clip '{}' is not in the sound bank; it plays a plain tone", id);
  Clip& ref = *clip;
  clips_.emplace(id, std::move(clip));
  return ref;
}

void SdlMixerAudioBackend::Load(Clip& clip, const std::vector<int16_t>& mono) {
  // The old chunk goes first because assign may move or overwrite the buffer it points into.
  if (clip.chunk) {
    Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
  }
  clip.samples.assign(mono.size() * static_cast<size_t>(channels_), 0);
  for (size_t i = 0; i < mono.size(); ++i)
    for (int ch = 0; ch < channels_; ++ch)
      clip.samples[i * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] = mono[i];
  clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                 static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
}

void SdlMixerAudioBackend::Prepare(const AudioClipId& clip, const SoundPatch& patch) {
  if (!open_ || clip.Empty()) return;
  auto& slot = clips_[clip.id];
  // A new id leaves a null slot in the map, to be filled at once: Get and ClipLength read through
  // the pointer without a check.
  if (!slot)
    slot = std::make_unique<Clip>();
  else
    Mix_HaltChannel(-1);  // a chunk about to be freed must not be playing
  slot->length = patch.length;
  Load(*slot, SynthesiseSound(patch, frequency_, Hash(clip.id)));
}

int SdlMixerAudioBackend::Play(const AudioClipId& clip, float volume, bool loop) {
  if (!open_ || clip.Empty()) return -1;
  Clip& c = Get(clip.id);
  if (!c.chunk) return -1;
  int channel = Mix_PlayChannel(-1, c.chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  Mix_Volume(channel, static_cast<int>(Mathf::Clamp01(volume) * MIX_MAX_VOLUME));
  // The handle carries the channel's serial so a stale handle cannot stop a later sound.
  uint32_t serial = ++serial_[channel] & 0x7FFFFF;
  // Channel 3 with serial 5 gives 5 * 32 + 3 = 163, which ChannelMatches splits again by % and /.
  // The 23-bit mask keeps the largest handle at 268435455, within a positive int.
  return static_cast<int>(serial) * kChannels + channel;
}

bool SdlMixerAudioBackend::ChannelMatches(int voice) const {
  if (voice < 0) return false;
  int channel = voice % kChannels;
  return (serial_[channel] & 0x7FFFFF) == static_cast<uint32_t>(voice / kChannels);
}

void SdlMixerAudioBackend::Stop(int voice) {
  if (ChannelMatches(voice)) Mix_HaltChannel(voice % kChannels);
}

void SdlMixerAudioBackend::SetVolume(int voice, float volume) {
  if (ChannelMatches(voice)) Mix_Volume(voice % kChannels, static_cast<int>(Mathf::Clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace tw::app
