/*
 * Turns sound patches into samples and checks their length, loudness and repeatability, then
 * follows patches through the steps around synthesis. CheckedPatch brings odd values into range,
 * LoadSoundBank hands each clip's length to the AudioSystem, and WriteWav and ReadWav carry
 * samples through a file. Bad input is expected to leave a log entry and a usable result, so
 * several tests check both.
 */
#include "platform/audio/SoundPatch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavFile.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using SoundPatchTest = testing::EngineTest;

// At 22050 samples a second, half a second is 11025 samples, whatever the wave or the number of
// notes. The exact comparison covers "noise" too, so its randomness has to start from the same
// state each time.
TEST_F(SoundPatchTest, EveryWaveIsAudibleForItsLengthAndRepeatsExactly) {
  for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
    SCOPED_TRACE(wave);
    SoundPatch p;
    p.wave = wave;
    p.notes = {440, 660};
    p.length = 0.5f;
    p.smoothing = 0.5f;
    const auto samples = SynthesiseSound(p, 22050);
    EXPECT_EQ(samples.size(), 11025u);
    EXPECT_GT(SoundRms(samples), 0.02);
    EXPECT_EQ(SynthesiseSound(p, 22050), samples) << "the same patch gives the same sound";
  }
}

TEST_F(SoundPatchTest, ALoopStartsAndEndsAtSilenceSoItRepeatsWithoutAClick) {
  SoundPatch p;
  p.wave = "noise";
  p.length = 1;
  p.attack = 0.05f;
  p.loop = true;
  const auto samples = SynthesiseSound(p, 22050);
  EXPECT_EQ(samples.front(), 0);
  // The end need only be near zero: a jump of under 200 back to the first sample, which is 0.
  EXPECT_LT(std::abs(samples.back()), 200);
  // Without this a loop that is silent throughout would pass the two checks above.
  EXPECT_GT(SoundRms(samples), 0.02);
}

TEST_F(SoundPatchTest, ValuesOutOfRangeAreBroughtInWithAWarning) {
  SoundPatch p;
  p.wave = "kazoo";
  p.length = 1e9f;
  p.volume = 4;
  p.notes.assign(1000, 440);
  // NaN compares false with both ends of a range, so a simple clamp would let it through. It has
  // to come out as the lowest note, 20.
  p.notes[0] = std::numeric_limits<float>::quiet_NaN();
  const SoundPatch checked = CheckedPatch("odd", p);
  EXPECT_EQ(checked.wave, "sine");
  EXPECT_EQ(checked.length, kMaxSoundSeconds);
  EXPECT_EQ(checked.volume, 1);
  EXPECT_EQ(checked.notes.size(), kMaxSoundNotes);
  EXPECT_EQ(checked.notes[0], 20);
  EXPECT_TRUE(log().Contains("Sound 'odd': wave 'kazoo' is unknown", LogLevel::Warning));
  EXPECT_TRUE(log().Contains("Sound 'odd': length", LogLevel::Warning));
}

// Of the two entries only "blip" is kept. The one with an empty id could not be looked up by name,
// so it is dropped with a warning.
TEST_F(SoundPatchTest, TheBankGivesEachClipItsLengthAndAnEntryWithoutAnIdIsSkipped) {
  SoundBank bank;
  SoundPatch p;
  p.length = 0.3f;
  bank.sounds = {{"blip", p}, {"", p}};
  AudioSystem::Get().LoadSoundBank(bank);
  EXPECT_FLOAT_EQ(AudioSystem::Get().ClipLength("blip"), 0.3f);
  EXPECT_EQ(AudioSystem::Get().Bank().sounds.size(), 1u);
  EXPECT_TRUE(log().Contains("without an id", LogLevel::Warning));
  // A second load replaces the entry rather than adding one.
  bank.sounds = {{"blip", SoundPatch{}}};
  AudioSystem::Get().LoadSoundBank(bank);
  EXPECT_EQ(AudioSystem::Get().Bank().sounds.size(), 1u);
  // The replacing patch has the default length, so the 0.3 s from the first load must be gone as
  // well.
  EXPECT_FLOAT_EQ(AudioSystem::Get().ClipLength("blip"), SoundPatch{}.length);
}

TEST_F(SoundPatchTest, ABankTooLargeToSynthesiseIsCutWithAnError) {
  SoundBank bank;
  // Ten clips over the limit, each with its own id so that none replaces another and the count is
  // what gets cut.
  for (size_t i = 0; i < kMaxSoundBankClips + 10; ++i)
    bank.sounds.push_back({"clip" + std::to_string(i), SoundPatch{}});
  AudioSystem::Get().LoadSoundBank(bank);
  EXPECT_EQ(AudioSystem::Get().Bank().sounds.size(), kMaxSoundBankClips);
  EXPECT_TRUE(log().Contains("more than 256 clips", LogLevel::Error));
}

TEST_F(SoundPatchTest, AWavFileReadsBackAsWritten) {
  SoundPatch p;
  p.notes = {330};
  const auto samples = SynthesiseSound(p, 16000);
  const auto path = std::filesystem::temp_directory_path() / "tidewatch_wav_roundtrip.wav";
  // ASSERT ends the test here on failure, since reading back a file that was not written would say
  // nothing about ReadWav.
  ASSERT_TRUE(WriteWav(path, samples, 16000));
  const auto wav = ReadWav(path);
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->sampleRate, 16000);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->samples, samples);
  std::filesystem::remove(path);
  // With the file gone, reading gives an empty result and does not throw.
  EXPECT_FALSE(ReadWav(path).has_value());
}

}  // namespace
}  // namespace tw
