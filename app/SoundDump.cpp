/*
 * Synthesises each entry of the sound bank from its patch and writes it as a WAV file, going on
 * past unusable names and failed writes.
 */
#include "app/SoundDump.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPatch.h"
#include "platform/audio/WavFile.h"
#include "platform/diagnostics/Log.h"

namespace tw::app {
namespace {

// Only letters, digits, '_' and '-': an id from the settings must not name a path elsewhere.
bool PlainName(const std::string& id) {
  // Dots and slashes are turned down, so "../a" fails, as do an empty id and one above 64
  // characters. The cast is needed because std::isalnum is undefined for a negative char.
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

}  // namespace

int DumpSounds(const AudioSystem& audio, const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    LogError("Cannot make the folder {} for the sounds: {}", dir.string(), ec.message());
    return -1;
  }
  int written = 0;
  for (const SoundBankEntry& e : audio.Bank().sounds) {
    if (!PlainName(e.id)) {
      LogWarning("Sound id '{}' is not a plain file name; not dumped", e.id);
      continue;
    }
    if (WriteWav(dir / (e.id + ".wav"), SynthesiseSound(e.patch, kDumpSampleRate), kDumpSampleRate)) ++written;
  }
  return written;
}

}  // namespace tw::app
