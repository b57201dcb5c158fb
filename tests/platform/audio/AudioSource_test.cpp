/*
 * Plays sounds through AudioSource against a backend that writes down each voice, so that what
 * reached the device can be checked beside what the source reports about itself. A test makes a
 * source on a new object, sets its public fields and calls Play or PlayOneShot. It then steps the
 * engine, because endings and changes of volume take effect as frames pass. The source finds its
 * backend and clip lengths through the one AudioSystem behind Get(), which the fixture sets up
 * before the test body runs.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

// Remembers what reached the device.
class RecordingBackend : public AudioBackend {
 public:
  // A stopped voice is marked and kept in the list, so the numbers already handed out stay valid.
  struct Voice {
    std::string clip;
    float volume;
    bool loop;
    bool stopped = false;
  };
  std::vector<Voice> voices;
  // The voice number is the index of the new entry: the first play of a test is voice 0, the next
  // is voice 1.
  int Play(const AudioClipId& clip, float volume, bool loop) override {
    voices.push_back({clip.id, volume, loop});
    return static_cast<int>(voices.size()) - 1;
  }
  // at() throws on a number that was never handed out, so stopping a wrong voice fails the test
  // instead of passing unseen.
  void Stop(int voice) override { voices.at(voice).stopped = true; }
  void SetVolume(int voice, float volume) override { voices.at(voice).volume = volume; }
};

class AudioSourceTest : public testing::EngineTest {
 protected:
  AudioSourceTest() {
    auto b = std::make_unique<RecordingBackend>();
    // Taken before the move, since the AudioSystem owns the backend afterwards. A test that sets
    // another backend must not use this pointer again.
    backend = b.get();
    AudioSystem::Get().SetBackend(std::move(b));
    // The lengths are in seconds. The tests' step times are chosen around these two, so changing
    // one means checking the sums below.
    AudioSystem::Get().SetClipLength("Coin", 0.5);
    AudioSystem::Get().SetClipLength("Ambient", 2);
  }
  AudioSource& MakeSource() { return scene().CreateObject("speaker").AddComponent<AudioSource>(); }
  RecordingBackend* backend;
};

// The clip lasts 0.5 s: after 0.4 s it still plays, after 0.4 + 0.2 = 0.6 s it is over. With the
// time scale at 0, scaled time would stand still and the clip would never end.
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
  // The source tells the device to stop when the time is up, even for a clip that does not loop.
  EXPECT_TRUE(backend->voices[0].stopped);
  EXPECT_EQ(AudioSystem::Get().PlayCount("Coin"), 1);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndStopEndsIt) {
  AudioSource& source = MakeSource();
  source.clip = "Ambient";
  source.loop = true;
  source.Play();
  // Five seconds of a two-second clip are two whole rounds and one second more, so the playback
  // time must have wrapped to stay below 2.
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
  // Disabling stops the device's voice at once, with no step in between.
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(backend->voices[0].stopped);
  // Both ways of playing are ignored while disabled, so the backend still holds just the first
  // voice.
  source.Play();
  source.PlayOneShot("Coin");
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(backend->voices.size(), 1u) << "nothing new reached the device";
  MakeSource().Play();  // no clip: nothing happens
  EXPECT_EQ(backend->voices.size(), 1u);
}

// One-shots each get a voice of their own and do not belong to the main clip, which is what Stop()
// ends.
TEST_F(AudioSourceTest, OneShotsOverlapAndOutliveStop) {
  AudioSource& source = MakeSource();
  source.volume = 0.5f;
  source.PlayOneShot("Coin");
  source.PlayOneShot("Coin", 0.5f);
  EXPECT_EQ(source.ActiveOneShotCount(), 2);
  // The volume given to a one-shot multiplies the source's own: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(backend->voices[1].volume, 0.25f);
  source.Stop();
  EXPECT_EQ(source.ActiveOneShotCount(), 2);
  // With the two coins still running, this asks for two more than the limit. The coins are the
  // oldest, so they are the ones cut, voice 0 among them.
  for (int i = 0; i < AudioSource::kMaxOneShots; ++i) source.PlayOneShot("Splash");
  EXPECT_EQ(source.ActiveOneShotCount(), AudioSource::kMaxOneShots) << "the oldest make room";
  EXPECT_TRUE(backend->voices[0].stopped);
  StepSeconds(1.1);  // "Splash" has the default length of one second
  EXPECT_EQ(source.ActiveOneShotCount(), 0);
  // This count covers the one-shots ever started, including those cut or finished, while
  // ActiveOneShotCount covers those still running.
  EXPECT_EQ(source.OneShotCount(), 2 + AudioSource::kMaxOneShots);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
  AudioSource& source = MakeSource();
  source.clip = "Ambient";
  source.loop = true;
  source.Play();
  source.mute = true;
  // mute is a plain field, so the device hears of the change when the next frame runs.
  Step();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(backend->voices[0].volume, 0.0f);
  source.mute = false;
  Step();
  EXPECT_EQ(backend->voices[0].volume, 1.0f);
}

TEST_F(AudioSourceTest, BadLengthsKeepTheDefaultAndNullBackendIsSilent) {
  AudioSystem& audio = AudioSystem::Get();
  // A length below zero is refused with a warning, and the clip is treated like one whose length
  // was never given.
  audio.SetClipLength("Broken", -3);
  EXPECT_EQ(audio.ClipLength("Broken"), AudioSystem::kDefaultClipLength);
  EXPECT_TRUE(log().Contains("Audio clip 'Broken' given length -3", LogLevel::Warning));
  audio.SetBackend(nullptr);
  AudioSource& source = MakeSource();
  source.clip = "Coin";
  source.Play();
  // Playing is timed from the clip's length and not from the device, so game code waiting for a
  // sound to end works without one.
  EXPECT_TRUE(source.IsPlaying()) << "a silent device still keeps time";
}

// A spatial source fades linearly between its two distances from the listener, frame by frame
// as the listener moves; a plain one does not fade.
TEST_F(AudioSourceTest, ASpatialSourceFadesWithTheListenersDistance) {
  GameObject& ears = scene().CreateObject("ears");
  ears.AddComponent<AudioListener>();
  AudioSource& source = MakeSource();
  source.clip = "Ambient";
  source.loop = true;
  source.spatial = true;
  source.minDistance = 10;
  source.maxDistance = 30;
  source.Play();
  struct Case {
    float distance, volume;
  };
  // Full volume up to 10, silence from 30, and a straight line between: at 20 it is (30 - 20) /
  // (30 - 10) = 0.5, at 25 it is 5 / 20 = 0.25. The source stays where it is, so the listener's x
  // is the distance.
  for (const Case& c : {Case{0, 1}, Case{10, 1}, Case{20, 0.5f}, Case{25, 0.25f}, Case{30, 0}, Case{80, 0}}) {
    SCOPED_TRACE(c.distance);
    ears.transform().SetPosition({c.distance, 0, 0});
    Step();
    EXPECT_NEAR(backend->voices[0].volume, c.volume, 1e-4f);
  }
  // The listener is still 80 away, where the spatial source was silent, so a volume of 1 shows
  // that distance no longer counts.
  source.spatial = false;
  Step();
  EXPECT_FLOAT_EQ(backend->voices[0].volume, 1);
}

// Two sources go through the same steps and differ only in resumeOnEnable, so the difference at
// the end comes from that field.
TEST_F(AudioSourceTest, ALoopPausedByDisablingGoesOnWhenEnabledIfAskedTo) {
  AudioSource& plain = MakeSource();
  AudioSource& resuming = MakeSource();
  for (AudioSource* s : {&plain, &resuming}) {
    s->clip = "Ambient";
    s->loop = true;
    s->Play();
  }
  resuming.resumeOnEnable = true;
  StepSeconds(0.5);
  for (AudioSource* s : {&plain, &resuming}) s->SetEnabled(false);
  EXPECT_FALSE(resuming.IsPlaying());
  for (AudioSource* s : {&plain, &resuming}) s->SetEnabled(true);
  EXPECT_FALSE(plain.IsPlaying());
  EXPECT_TRUE(resuming.IsPlaying());
  // Half a second had passed before the disable. A clip started afresh would be near 0, so more
  // than 0.4 shows that the position was kept.
  EXPECT_GT(resuming.PlaybackTime(), 0.4f) << "from where it was";
  // Stopped on purpose, it stays stopped through a disable and an enable.
  resuming.Stop();
  // Resuming is for a clip that the disable itself cut short. Here nothing was playing at that
  // moment, so there is nothing to take up again.
  resuming.SetEnabled(false);
  resuming.SetEnabled(true);
  EXPECT_FALSE(resuming.IsPlaying());
}

// The headless backend keeps a record of what a device would have played.
TEST_F(AudioSourceTest, TheSilentBackendRecordsPlaysInOrderAndTheLoopsStillRunning) {
  auto silent = std::make_unique<SilentAudioBackend>();
  // The reference is taken before the pointer is moved into the AudioSystem, which keeps the
  // object alive for the rest of the test.
  SilentAudioBackend& record = *silent;
  AudioSystem::Get().SetBackend(std::move(silent));
  AudioSource& source = MakeSource();
  source.clip = "Ambient";
  source.loop = true;
  source.Play();
  source.PlayOneShot("Coin");
  source.PlayOneShot("Coin");
  EXPECT_EQ(record.PlayCount("Coin"), 2);
  EXPECT_EQ(record.TotalPlays(), 3);
  // The oldest play comes first, and loops and one-shots share the one list.
  EXPECT_EQ(record.RecentPlays(), (std::vector<std::string>{"Ambient", "Coin", "Coin"}));
  EXPECT_EQ(record.RunningLoops("Ambient"), 1);
  source.Stop();
  EXPECT_EQ(record.RunningLoops("Ambient"), 0);
  record.ClearRecord();
  EXPECT_EQ(record.TotalPlays(), 0);
  EXPECT_TRUE(record.RecentPlays().empty());
}

}  // namespace
}  // namespace tw
