/*
 * Drives the lifeguard's movement sounds one frame at a time and checks what a looping source and
 * a one-shot source end up doing. The fixture builds the object with its animator and two child
 * sources, and Frame writes the height and the animator's values before stepping, so the
 * controller sees them during that step. Splashes are counted on the source and again through a
 * static event, and the two counts have to agree. The later tests take away one input at a time:
 * the sound setting, a clip, the animator.
 */
#include <gtest/gtest.h>

#include "feedback/PlayerAudioController.h"
#include "interface/SoundButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/presentation/Animator.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/feedback/FeedbackFixture.h"

namespace tw {
namespace {

// A lifeguard reduced to what its movement sounds read: its height and its animator.
class PlayerAudio : public testing::FeedbackFixture {
 protected:
  // No frame is stepped here, so a test's first Frame call is the first step the controller takes
  // with its sources, table and animator in place.
  PlayerAudio() {
    GameObject& o = scene().CreateObject("Lifeguard");
    o.transform().SetPosition({0, 1, 0});
    animator = &o.AddComponent<Animator>();
    loop = &scene().CreateObject("Steps", &o).AddComponent<AudioSource>();
    loop->loop = true;
    loop->resumeOnEnable = true;
    splash = &scene().CreateObject("Splash", &o).AddComponent<AudioSource>();
    player = &o.AddComponent<PlayerAudioController>();
    player->worldSoundData = WorldTable();
    player->audioSource = loop;
    player->audioSource_StepIntoWater = splash;
    player->animator = animator;
    // The event is static and the handler captures this fixture, so the subscription is kept in a
    // member that lives as long as the counter it writes to.
    stepped = PlayerAudioController::OnPlayerSteppedInWater.Subscribe([this] { ++steppedCount; });
  }

  // The inputs have to be set before Step, because the step is where the controller reads them;
  // set afterwards they would count one frame late.
  void Frame(float y, bool moving, bool swimming = false, bool torpedo = false) {
    player->transform().SetPosition({0, y, 0});
    animator->SetFloat("vertical", moving ? 1.0f : 0.0f);
    animator->SetBool("swimming", swimming);
    animator->SetBool("torpedo", torpedo);
    Step();
  }

  Animator* animator = nullptr;
  AudioSource* loop = nullptr;
  AudioSource* splash = nullptr;
  PlayerAudioController* player = nullptr;
  Subscription stepped;
  int steppedCount = 0;
};

// From the sand into the sea and out again, frame by frame.
TEST_F(PlayerAudio, TheLoopFollowsTheLifeguardAndEachEntryIntoDeepWaterSplashesOnce) {
  struct Row {
    float y;
    bool moving, swimming, torpedo;
    WorldSFX loop;  // None: the loop is switched off
    // A running total since the first row, not the number of splashes in this row.
    int splashes;
  };
  // The order matters, because a splash depends on the frame before. The fourth row drops from
  // -0.9 to -1.0 and makes the first splash, the rows at -1.2 stay below the depth and add none,
  // -0.5 comes out again, and the last row's -1.0 therefore counts as a second entry.
  const Row rows[] = {
      {1.0f, true, false, false, WorldSFX::StepRunning, 0},
      {0.0f, true, false, false, WorldSFX::StepWater, 0},   // at 0 the feet are wet
      {-0.9f, true, false, false, WorldSFX::StepWater, 0},  // exactly at the depth: nothing changes
      {-1.0f, true, false, false, WorldSFX::StepWater, 1},
      {-1.2f, true, true, false, WorldSFX::Swimming, 1},
      {-1.2f, false, true, false, WorldSFX::None, 1},     // standing still
      {-1.2f, true, true, false, WorldSFX::Swimming, 1},  // moving again: no second splash
      {-1.2f, true, true, true, WorldSFX::SwimmingTorpdo, 1},
      {-0.5f, true, false, false, WorldSFX::StepWater, 1},  // out of deep water
      {-1.0f, true, false, false, WorldSFX::StepWater, 2},  // and in again
  };
  int row = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(row++);
    Frame(r.y, r.moving, r.swimming, r.torpedo);
    if (r.loop == WorldSFX::None) {
      // Standing still is expected to disable the source, not merely to stop the clip.
      EXPECT_FALSE(loop->Enabled());
      EXPECT_FALSE(loop->IsPlaying());
    } else {
      EXPECT_TRUE(loop->Enabled());
      EXPECT_TRUE(loop->IsPlaying());
      EXPECT_EQ(loop->clip.id, Clip(r.loop));
    }
    EXPECT_EQ(splash->OneShotCount(), r.splashes);
    EXPECT_EQ(steppedCount, r.splashes);
  }
  EXPECT_EQ(Silent().PlayCount(Clip(WorldSFX::StepIntoWater)), 2);
}

TEST_F(PlayerAudio, StandingStillAndGoingOnWithTheSameClipDoesNotRestartTheLoop) {
  // Ten seconds keep the loop from wrapping round during the test; after a wrap the playback time
  // would be smaller even without a restart.
  AudioSystem::Get().SetClipLength(Clip(WorldSFX::StepRunning), 10);
  Frame(1, true);
  StepSeconds(1);
  const float before = loop->PlaybackTime();
  // Without a clearly positive time here the comparison below would also hold for a loop that
  // started again at zero.
  ASSERT_GT(before, 0.5f);
  Frame(1, false);
  Frame(1, false);
  Frame(1, true);
  Step(2);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_GE(loop->PlaybackTime(), before) << "the loop went on from where it stopped";
  EXPECT_EQ(player->PreviousAudioClip()->id, Clip(WorldSFX::StepRunning));
}

TEST_F(PlayerAudio, SoundOffSilencesTheStepsFromTheNextFrame) {
  Frame(1, true);
  ASSERT_TRUE(loop->IsPlaying());
  PlayerPrefs::SetInt(SoundButton::kKey, 0);  // no SoundActivity on the lifeguard
  Frame(1, true);
  EXPECT_FALSE(loop->IsPlaying());
  // No splash while sound is off, and the deep water is not even noticed.
  Frame(-1.5f, true);
  EXPECT_EQ(splash->OneShotCount(), 0);
  EXPECT_EQ(steppedCount, 0);
  PlayerPrefs::SetInt(SoundButton::kKey, 1);
  // The height is the same as in the muted frame. The splash still comes, because the muted frame
  // did not record the lifeguard as being in deep water.
  Frame(-1.5f, true);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(splash->OneShotCount(), 1);
}

TEST_F(PlayerAudio, AnIdWithoutAClipLeavesTheLoopSilentUntilOneHasAClip) {
  // The table holds a single entry, so looking up the swimming sound finds no clip.
  auto table = std::make_shared<WorldSoundsData>();
  table->sourceSFXList = {{WorldSFX::StepRunning, AudioClipId("run")}};
  player->worldSoundData = table;
  Frame(1, true);
  EXPECT_TRUE(loop->IsPlaying());
  Frame(-1.5f, true, true);
  EXPECT_FALSE(loop->IsPlaying()) << "no swimming clip: silence, not the running steps";
  Frame(1, true);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(loop->clip.id, "run");
}

TEST_F(PlayerAudio, WithoutAnAnimatorNothingHappens) {
  player->animator = nullptr;
  // This depth would count as an entry into deep water, so inWater staying false shows that the
  // frame was skipped as a whole.
  Frame(-1.5f, true);
  EXPECT_FALSE(player->inWater);
  EXPECT_EQ(Silent().TotalPlays(), 0);
}

}  // namespace
}  // namespace tw
