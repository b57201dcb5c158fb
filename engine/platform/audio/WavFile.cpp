/*
 * Writes samples as a WAV file with a 44-byte header, and reads 16-bit PCM files back by walking
 * their chunks. Numbers are built byte by byte in the format's little-endian order, so the host's
 * own byte order does not matter. Both directions hold the whole file in memory, and a failure is
 * logged and shown in the return value.
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/diagnostics/Log.h"

namespace tw {
namespace {

void Put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
uint32_t Get32(const std::vector<char>& in, size_t at) {
  uint32_t v = 0;
  // The cast through uint8_t matters where char is signed: a byte such as 0xFF would otherwise
  // extend into the higher bits.
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + static_cast<size_t>(i)])) << (8 * i);
  return v;
}
uint16_t Get16(const std::vector<char>& in, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(in[at]) | (static_cast<uint8_t>(in[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The size counts what follows these first eight bytes: 100 samples are 200 data bytes, so 236
  // is written.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  // Bytes per second for one channel of two bytes. The bytes per frame and the bits per sample
  // follow.
  Put32(out, static_cast<uint32_t>(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open is caught here too, since writing to an unopened stream sets its error state.
  if (!file) {
    LogWarning("Could not write the sound {}", path.string());
    return false;
  }
  return true;
}

std::optional<WavData> ReadWav(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty and so ends here as well.
  if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 || std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
    LogWarning("{} is not a WAV file", path.string());
    return std::nullopt;
  }
  WavData wav;
  bool pcm16 = false;
  for (size_t at = 12; at + 8 <= in.size();) {
    const uint32_t size = Get32(in, at + 4);
    const size_t body = at + 8;
    // Comparing with the bytes left avoids a sum that could overflow, and ends the search at a
    // chunk cut short.
    if (size > in.size() - body) break;
    if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
      pcm16 = Get16(in, body) == 1 && Get16(in, body + 14) == 16;
      wav.channels = Get16(in, body + 2);
      wav.sampleRate = static_cast<int>(Get32(in, body + 4));
    } else if (std::memcmp(in.data() + at, "data", 4) == 0 && pcm16) {
      wav.samples.resize(size / 2);
      for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<int16_t>(Get16(in, body + 2 * i));
      return wav;
    }
    // Chunks are padded to an even size: one of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  LogWarning("{} holds no 16-bit PCM sound", path.string());
  return std::nullopt;
}

}  // namespace tw
