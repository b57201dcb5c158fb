#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

// Remembers what reached the device.
class RecordingBackend : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    float volume;
    bool loop;
    bool stopped = false;
  };
  std::vector<Voice> voices;
  int Play(const AudioClipId& clip, float volume, bool loop) override {
    voices.push_back({clip.id, volume, loop});
    return static_cast<int>(voices.size()) - 1;
  }
  void Stop(int voice) override { voices.at(voice).stopped = true; }
  void SetVolume(int voice, float volume) override { voices.at(voice).volume = volume; }
};

class AudioSourceTest : public testing::EngineTest {
 protected:
  AudioSourceTest() {
    auto b = std::make_unique<RecordingBackend>();
    backend = b.get();
    AudioSystem::Get().SetBackend(std::move(b));
    AudioSystem::Get().SetClipLength("Coin", 0.5);
    AudioSystem::Get().SetClipLength("Ambient", 2);
  }
  AudioSource& MakeSource() { return scene().CreateObject("speaker").AddComponent<AudioSource>(); }
  RecordingBackend* backend;
};

TEST_F(AudioSourceTest, PlayingLastsTheClipLengthInRealTime) {
  AudioSource& source = MakeSource();
  source.clip = "Coin";
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  engine().time().SetTimeScale(0);  // a paused game still hears its sounds end
  StepSeconds(0.4);
  EXPECT_TRUE(source.IsPlaying());
  StepSeconds(0.2);
  EXPECT_FALSE(source.IsPlaying());
  ASSERT_EQ(backend->voices.size(), 1u);
  EXPECT_TRUE(backend->voices[0].stopped);
  EXPECT_EQ(AudioSystem::Get().PlayCount("Coin"), 1);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndStopEndsIt) {
  AudioSource& source = MakeSource();
  source.clip = "Ambient";
  source.loop = true;
  source.Play();
  StepSeconds(5);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_LT(source.PlaybackTime(), 2.0f);
  EXPECT_TRUE(backend->voices[0].loop);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(backend->voices[0].stopped);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingStops) {
  AudioSource& source = MakeSource();
  source.clip = "Ambient";
  source.loop = true;
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(backend->voices[0].stopped);
  source.Play();
  source.PlayOneShot("Coin");
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(backend->voices.size(), 1u) << "nothing new reached the device";
  MakeSource().Play();  // no clip: nothing happens
  EXPECT_EQ(backend->voices.size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndOutliveStop) {
  AudioSource& source = MakeSource();
  source.volume = 0.5f;
  source.PlayOneShot("Coin");
  source.PlayOneShot("Coin", 0.5f);
  EXPECT_EQ(source.ActiveOneShotCount(), 2);
  EXPECT_FLOAT_EQ(backend->voices[1].volume, 0.25f);
  source.Stop();
  EXPECT_EQ(source.ActiveOneShotCount(), 2);
  for (int i = 0; i < AudioSource::kMaxOneShots; ++i) source.PlayOneShot("Splash");
  EXPECT_EQ(source.ActiveOneShotCount(), AudioSource::kMaxOneShots) << "the oldest make room";
  EXPECT_TRUE(backend->voices[0].stopped);
  StepSeconds(1.1);  // "Splash" has the default length of one second
  EXPECT_EQ(source.ActiveOneShotCount(), 0);
  EXPECT_EQ(source.OneShotCount(), 2 + AudioSource::kMaxOneShots);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
  AudioSource& source = MakeSource();
  source.clip = "Ambient";
  source.loop = true;
  source.Play();
  source.mute = true;
  Step();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(backend->voices[0].volume, 0.0f);
  source.mute = false;
  Step();
  EXPECT_EQ(backend->voices[0].volume, 1.0f);
}

TEST_F(AudioSourceTest, BadLengthsKeepTheDefaultAndNullBackendIsSilent) {
  AudioSystem& audio = AudioSystem::Get();
  audio.SetClipLength("Broken", -3);
  EXPECT_EQ(audio.ClipLength("Broken"), AudioSystem::kDefaultClipLength);
  EXPECT_TRUE(log().Contains("Audio clip 'Broken' given length -3", LogLevel::Warning));
  audio.SetBackend(nullptr);
  AudioSource& source = MakeSource();
  source.clip = "Coin";
  source.Play();
  EXPECT_TRUE(source.IsPlaying()) << "a silent device still keeps time";
}

}  // namespace
}  // namespace tw
