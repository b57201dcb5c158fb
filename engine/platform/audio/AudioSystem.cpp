/*
 * Stands between the sound sources and the playback backend, holding the checked sound bank, a
 * table of clip lengths and play counts, and the master volume. LoadSoundBank updates the bank,
 * the lengths and the backend together, and SetBackend prepares the stored bank on the new
 * backend, so the two calls can come in either order. Voice numbers come from the backend, and
 * negative ones are ignored when a voice is stopped or its volume set.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/diagnostics/Log.h"
#include "platform/math/Mathf.h"

namespace tw {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {
  clips_.reserve(64);
  // Room for any clip id: a play in a frame never grows the string.
  lastPlayed_.id.reserve(48);
}

AudioSystem& AudioSystem::Get() { return Engine::Current().Service<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  for (const SoundBankEntry& e : bank_.sounds) backend_->Prepare(AudioClipId(e.id), e.patch);
}

void AudioSystem::LoadSoundBank(const SoundBank& bank) {
  for (const SoundBankEntry& e : bank.sounds) {
    if (e.id.empty()) {
      LogWarning("Sound bank: an entry without an id is skipped");
      continue;
    }
    auto it = std::find_if(bank_.sounds.begin(), bank_.sounds.end(), [&](const auto& s) { return s.id == e.id; });
    // Replacing an id already held is allowed at the limit. The first new id beyond it ends the
    // load, so entries after it are not looked at.
    if (it == bank_.sounds.end() && bank_.sounds.size() >= kMaxSoundBankClips) {
      LogError("Sound bank: more than {} clips; '{}' and the rest are refused", kMaxSoundBankClips, e.id);
      break;
    }
    SoundBankEntry checked{e.id, CheckedPatch(e.id, e.patch)};
    if (it != bank_.sounds.end()) {
      *it = checked;
    } else {
      bank_.sounds.push_back(checked);
    }
    SetClipLength(AudioClipId(checked.id), checked.patch.length);
    backend_->Prepare(AudioClipId(checked.id), checked.patch);
  }
}

AudioSystem::Entry* AudioSystem::Find(std::string_view id) {
  for (auto& e : clips_)
    if (e.id == id) return &e;
  return nullptr;
}

const AudioSystem::Entry* AudioSystem::Find(std::string_view id) const {
  for (auto& e : clips_)
    if (e.id == id) return &e;
  return nullptr;
}

AudioSystem::Entry& AudioSystem::GetEntry(std::string_view id) {
  if (Entry* e = Find(id)) return *e;
  // A new entry starts with length -1, which ClipLength takes as unknown. The returned reference
  // lasts only until another id is added, since the vector may move.
  clips_.push_back(Entry{std::string(id)});
  return clips_.back();
}

void AudioSystem::SetClipLength(const AudioClipId& clip, float seconds) {
  if (clip.Empty()) return;
  // Written as a negation so that NaN is refused along with zero and negative lengths.
  if (!(seconds > 0)) {
    LogWarning("Audio clip '{}' given length {}; keeping the default", clip.id, seconds);
    return;
  }
  GetEntry(clip.id).length = seconds;
}

float AudioSystem::ClipLength(const AudioClipId& clip) const {
  if (const Entry* e = Find(clip.id); e && e->length > 0) return e->length;
  float fromBackend = backend_->ClipLength(clip);
  return fromBackend > 0 ? fromBackend : kDefaultClipLength;
}

int AudioSystem::StartVoice(const AudioClipId& clip, float volume, bool loop) {
  // Counting adds an entry for an id not yet in the table, without giving it a length.
  ++GetEntry(clip.id).plays;
  ++totalPlays_;
  lastPlayed_ = clip;
  // The clamp comes after the multiplication, so a one-shot scale above 1 can make up for a low
  // master volume but not exceed full volume.
  return backend_->Play(clip, Mathf::Clamp01(volume * masterVolume), loop);
}

void AudioSystem::StopVoice(int voice) {
  if (voice >= 0) backend_->Stop(voice);
}

void AudioSystem::SetVoiceVolume(int voice, float volume) {
  if (voice >= 0) backend_->SetVolume(voice, Mathf::Clamp01(volume * masterVolume));
}

int AudioSystem::PlayCount(std::string_view clip) const {
  const Entry* e = Find(clip);
  return e ? e->plays : 0;
}

}  // namespace tw
