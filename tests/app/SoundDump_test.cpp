/*
 * Writes synthesised sounds out as WAV files and checks what lands on disk, once for the shipped
 * bank through the built binary and once for a small hand-made bank through app::DumpSounds. Both
 * tests write to a sounds folder inside the current data folder. In the first, the bank loaded in
 * this process only tells which ids and lengths to expect, while the child process does the
 * writing.
 */
#include "app/SoundDump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "content/Content.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPatch.h"
#include "platform/audio/WavFile.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

class SoundDump : public testing::GameTest {
 protected:
  std::filesystem::path Dir() { return DataFolder::Get().Path() / "sounds"; }
};

// What the game synthesises from the shipped bank is sound, not silence: each clip, written out by
// the binary's --dump-sounds flag, has a clear level and is not too loud.
TEST_F(SoundDump, EveryShippedClipIsWrittenAndAudible) {
  content::ContentOptions options;
  options.assetsDir = std::string(TIDEWATCH_SOURCE_DIR) + "/assets";
  content::InstallContent(engine(), options);
  const SoundBank& bank = AudioSystem::Get().Bank();
  ASSERT_GE(bank.sounds.size(), 31u) << "13 cues, 7 world sounds, 11 ambient loops";
  // The child gets a data folder of its own, apart from the one this test's engine uses.
  const std::string command = std::string("'") + TIDEWATCH_BINARY + "' --dump-sounds '" + Dir().string() +
                              "' --data-dir '" + (DataFolder::Get().Path() / "run").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const SoundBankEntry& e : bank.sounds) {
    SCOPED_TRACE(e.id);
    const auto wav = ReadWav(Dir() / (e.id + ".wav"));
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->sampleRate, app::kDumpSampleRate);
    // Sample count over sample rate is the duration in seconds: a patch of length 0.5 may come out
    // between 0.49 and 0.51.
    EXPECT_NEAR(static_cast<double>(wav->samples.size()) / wav->sampleRate, e.patch.length, 0.01);
    EXPECT_GT(SoundRms(wav->samples), 0.02);
    EXPECT_LT(SoundRms(wav->samples), 0.6);
  }
}

TEST_F(SoundDump, AnIdThatIsNotAPlainFileNameIsNotWritten) {
  SoundBank bank;
  // The bad id comes first, so finding fine.wav shows that a refused entry is skipped and does not
  // end the dump. Joined to Dir() unchecked, it would land one folder up.
  bank.sounds = {{"../outside", SoundPatch{}}, {"fine", SoundPatch{}}};
  AudioSystem::Get().LoadSoundBank(bank);
  EXPECT_EQ(app::DumpSounds(AudioSystem::Get(), Dir()), 1);
  EXPECT_FALSE(std::filesystem::exists(Dir().parent_path() / "outside.wav"));
  EXPECT_TRUE(std::filesystem::exists(Dir() / "fine.wav"));
  EXPECT_TRUE(log().Contains("is not a plain file name", LogLevel::Warning));
}

}  // namespace
}  // namespace tw
