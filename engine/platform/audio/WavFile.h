#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tw {

// Mono 16-bit PCM WAV files: the development dump of the synthesised sounds, and reading one back.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate);

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};
// Null (with a warning) for a file that is not 16-bit PCM WAV.
std::optional<WavData> ReadWav(const std::filesystem::path& path);

}  // namespace tw
