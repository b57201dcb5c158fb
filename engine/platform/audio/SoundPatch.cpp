/*
 * Turns a sound description into samples. CheckedPatch brings the values into range,
 * SynthesiseSound renders them and SoundRms measures how loud samples are. A sample goes through
 * pitch, waveform, noise mix, smoothing, envelope and gain in that order, while the phase, the
 * smoothing memory and the noise state carry over from one sample to the next.
 */
#include "platform/audio/SoundPatch.h"

#include <algorithm>
#include <cmath>

#include "platform/diagnostics/Log.h"
#include "platform/math/Mathf.h"

namespace tw {

const SoundPatch* SoundBank::Find(std::string_view id) const {
  for (const SoundBankEntry& e : sounds)
    if (e.id == id) return &e.patch;
  return nullptr;
}

namespace {

float Clamped(std::string_view id, const char* field, float value, float lo, float hi) {
  if (std::isfinite(value) && value >= lo && value <= hi) return value;
  // NaN compares false with both limits and would pass through std::clamp, so a value that is not
  // finite becomes the lower limit instead.
  const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
  LogWarning("Sound '{}': {} {} is outside {}..{}; using {}", id, field, value, lo, hi, fixed);
  return fixed;
}

}  // namespace

SoundPatch CheckedPatch(std::string_view id, const SoundPatch& patch) {
  SoundPatch p = patch;
  if (p.wave != "sine" && p.wave != "square" && p.wave != "triangle" && p.wave != "saw" && p.wave != "noise") {
    LogWarning("Sound '{}': wave '{}' is unknown; using sine", id, p.wave);
    p.wave = "sine";
  }
  if (p.notes.size() > kMaxSoundNotes) {
    LogWarning("Sound '{}': {} notes, more than {}; the rest are dropped", id, p.notes.size(), kMaxSoundNotes);
    p.notes.resize(kMaxSoundNotes);
  }
  for (float& n : p.notes) n = Clamped(id, "note", n, 20, 12000);
  // The length is settled before attack and release because it is their upper limit.
  p.length = Clamped(id, "length", p.length, 0.01f, kMaxSoundSeconds);
  p.attack = Clamped(id, "attack", p.attack, 0, p.length);
  p.release = Clamped(id, "release", p.release, 0, p.length);
  p.decay = Clamped(id, "decay", p.decay, 0, 200);
  p.volume = Clamped(id, "volume", p.volume, 0, 1);
  p.noise = Clamped(id, "noise", p.noise, 0, 1);
  p.smoothing = Clamped(id, "smoothing", p.smoothing, 0, 0.99f);
  p.vibratoHz = Clamped(id, "vibratoHz", p.vibratoHz, 0, 100);
  p.vibratoDepth = Clamped(id, "vibratoDepth", p.vibratoDepth, 0, 1);
  p.tremoloHz = Clamped(id, "tremoloHz", p.tremoloHz, 0, 100);
  p.tremoloDepth = Clamped(id, "tremoloDepth", p.tremoloDepth, 0, 1);
  p.slide = Clamped(id, "slide", p.slide, 0.1f, 10);
  return p;
}

std::vector<int16_t> SynthesiseSound(const SoundPatch& patch, int sampleRate, uint32_t seed) {
  const int rate = std::clamp(sampleRate, 1000, 192000);
  // Checked patches are within range already; an unchecked one still gets a bounded buffer.
  const float seconds = std::isfinite(patch.length) ? std::clamp(patch.length, 0.0f, kMaxSoundSeconds) : 0.0f;
  // Even a zero length gives one sample. At 44100 Hz, 0.2 seconds gives 8820.
  const int count = std::max(1, static_cast<int>(seconds * static_cast<float>(rate)));
  std::vector<int16_t> out(static_cast<size_t>(count));
  const int noteCount = patch.notes.empty() ? 1 : static_cast<int>(patch.notes.size());
  // The division may leave a remainder, which the min in the loop adds to the last note: 1000
  // samples over 3 notes gives 333 each, and sample 999 still belongs to note 2.
  const int perNote = std::max(1, count / noteCount);
  uint32_t state = seed ? seed : 1;
  auto noise = [&state] {
    // A linear congruential generator that relies on unsigned wrap-around. Its low bits are the
    // least random, so the upper 24 are used, giving -1 up to just below 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  };
  double phase = 0;
  float smoothed = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const int note = std::min(noteCount - 1, i / perNote);
    const float noteProgress = static_cast<float>(i - note * perNote) / static_cast<float>(perNote);
    float f = patch.notes.empty() ? 440.0f : patch.notes[static_cast<size_t>(note)];
    // The slide is exponential and starts afresh with each note: a slide of 2 is at about 1.41
    // times the pitch halfway through.
    f *= std::pow(patch.slide, noteProgress);
    if (patch.vibratoHz > 0) f *= 1 + patch.vibratoDepth * std::sin(2 * Mathf::PI * patch.vibratoHz * t);
    // Adding up the phase keeps the wave unbroken when the pitch changes, which computing it from
    // t would not. Wrapping it to 0..1 keeps its precision over a long sound.
    phase += static_cast<double>(f) / rate;
    phase -= std::floor(phase);
    const float x = static_cast<float>(phase);
    float v = 0;
    if (patch.wave == "square") {
      v = x < 0.5f ? 1.0f : -1.0f;
    } else if (patch.wave == "triangle") {
      // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
      v = 4 * std::abs(x - 0.5f) - 1;
    } else if (patch.wave == "saw") {
      v = 2 * x - 1;
    } else if (patch.wave == "noise") {
      v = noise();
    } else {
      v = std::sin(2 * Mathf::PI * x);
    }
    if (patch.noise > 0) v = v * (1 - patch.noise) + noise() * patch.noise;
    // A one-pole low-pass: the larger the smoothing, the more of the previous output stays.
    smoothed = smoothed * patch.smoothing + v * (1 - patch.smoothing);
    v = smoothed;

    float envelope = 1;
    if (patch.loop) {
      // Equal fades at both ends meet the next repeat at silence.
      const float edge = std::max(patch.attack, patch.release);
      // The longer fade serves both ends. With a length of 1 and an edge of 0.1, the level at 0.95
      // seconds is 0.5. Decay is not applied to loops.
      if (edge > 0) envelope = std::min({1.0f, t / edge, (patch.length - t) / edge});
    } else {
      if (patch.attack > 0 && t < patch.attack) envelope = t / patch.attack;
      // Decay counts from the end of the attack, so a decay of 5 leaves about 37% after a further
      // 0.2 seconds.
      if (patch.decay > 0) envelope *= std::exp(-patch.decay * std::max(0.0f, t - patch.attack));
      if (patch.release > 0 && patch.length - t < patch.release)
        envelope *= std::max(0.0f, (patch.length - t) / patch.release);
    }
    // Tremolo only lowers the level, swinging it between 1 and 1 - tremoloDepth.
    if (patch.tremoloHz > 0)
      envelope *= 1 - patch.tremoloDepth * 0.5f * (1 + std::sin(2 * Mathf::PI * patch.tremoloHz * t));
    // A smoothed signal is quieter; the gain keeps the patch's volume roughly where it says.
    const float gain = 1 + patch.smoothing * 2;
    float level = v * gain * envelope * patch.volume;
    if (!std::isfinite(level)) level = 0;  // only an unchecked patch gets here
    // The gain can lift the level past full scale, and converting a float outside the int16_t
    // range is undefined, so the clamp must come first.
    out[static_cast<size_t>(i)] = static_cast<int16_t>(Mathf::Clamp(level, -1.0f, 1.0f) * 32767.0f);
  }
  return out;
}

double SoundRms(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (int16_t s : samples) {
    // Dividing by 32768 makes the lowest sample exactly -1, so the result cannot exceed 1.
    const double v = s / 32768.0;
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace tw
