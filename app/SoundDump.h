#pragma once
#include <filesystem>

namespace tw {
class AudioSystem;
}

namespace tw::app {

// The sample rate of the dumped files.
inline constexpr int kDumpSampleRate = 22050;

// Development: writes every clip of the loaded sound bank to DIR as "<clip id>.wav" (mono,
// 16-bit), as the game synthesises it. A clip id that is not a plain file name is skipped with a
// warning. Returns the number of files written, or -1 when DIR cannot be made.
int DumpSounds(const AudioSystem& audio, const std::filesystem::path& dir);

}  // namespace tw::app
