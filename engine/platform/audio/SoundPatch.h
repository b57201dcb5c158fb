#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/JsonRecord.h"

namespace tw {

// How one clip is synthesised: a waveform stepping through a list of notes over the clip's
// length, shaped by an envelope, with optional noise, vibrato and tremolo. Text, so sounds are
// edited like any other settings and no sound file is shipped.
struct SoundPatch {
  std::string wave = "sine";  // sine, square, triangle, saw or noise
  std::vector<float> notes;   // Hz, played one after another; empty: 440 Hz
  float length = 0.2f;        // seconds
  float attack = 0.005f;      // seconds to full volume
  float release = 0.05f;      // seconds of fade at the end
  float decay = 0;            // exponential fall per second after the attack (0: none)
  float volume = 0.3f;        // 0..1 peak
  float noise = 0;            // 0..1 share of noise mixed into the wave
  float smoothing = 0;        // 0..0.99: a low-pass on the result (softer, duller)
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the pitch
  float tremoloHz = 0;
  float tremoloDepth = 0;  // 0..1
  float slide = 1;         // pitch multiplier reached at the end of each note
  // A loop fades in and out with the same curve, so it repeats without a click.
  bool loop = false;
};
TW_RECORD(SoundPatch, wave, notes, length, attack, release, decay, volume, noise, smoothing, vibratoHz, vibratoDepth,
          tremoloHz, tremoloDepth, slide, loop)

struct SoundBankEntry {
  std::string id;
  SoundPatch patch;
};
TW_RECORD(SoundBankEntry, id, patch)

// Every clip the game can play, by clip id (the settings asset "SoundBank").
struct SoundBank {
  static constexpr const char* kResourceName = "SoundBank";
  static constexpr std::string_view kAssetKind = "SoundBank";
  std::vector<SoundBankEntry> sounds;

  const SoundPatch* Find(std::string_view id) const;
};
TW_RECORD(SoundBank, sounds)

// Limits that keep designer data from asking for unbounded memory.
inline constexpr float kMaxSoundSeconds = 20.0f;
inline constexpr size_t kMaxSoundNotes = 64;
inline constexpr size_t kMaxSoundBankClips = 256;

// The patch with every value brought into range; each change is a warning naming `id`.
SoundPatch CheckedPatch(std::string_view id, const SoundPatch& patch);

// Mono 16-bit samples at `sampleRate` for a checked patch. The same patch always gives the
// same samples (the noise is seeded from `seed`).
std::vector<int16_t> SynthesiseSound(const SoundPatch& patch, int sampleRate, uint32_t seed = 1);

// Root mean square of samples, 0..1 of full scale.
double SoundRms(const std::vector<int16_t>& samples);

}  // namespace tw
