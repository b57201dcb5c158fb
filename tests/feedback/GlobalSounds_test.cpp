/*
 * Checks which sound cue answers which game event, and how the stored sound and music switches
 * mute the sources. The tests raise the static events directly, so no player, shark or swimmer has
 * to exist, and then read the plays from the silent backend. Clips are named after their ids,
 * which lets a test compare the cue that was played with the one it expected. For the switches,
 * the preference is written first and the matching update event is raised afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/MoneyGlobalController.h"
#include "feedback/GlobalSoundsEventHandler.h"
#include "feedback/MusicActivity.h"
#include "feedback/SoundActivity.h"
#include "interface/ButtonOnClickEventCaller.h"
#include "interface/MusicButton.h"
#include "interface/SoundButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/NPCController.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "sharks/SharkController.h"
#include "sharks/SharkManager.h"
#include "telemetry/Statistics.h"
#include "tests/feedback/FeedbackFixture.h"

namespace tw {
namespace {

class GlobalSounds : public testing::FeedbackFixture {
 protected:
  GlobalSoundsEventHandler& MakeHandler(bool withSoundActivity = true) {
    GameObject& o = scene().CreateObject("GlobalSounds");
    // The source is on the object before the handler is added, so the handler can find it there.
    o.AddComponent<AudioSource>();
    auto& handler = o.AddComponent<GlobalSoundsEventHandler>();
    // Assigned after the handler already exists, which works because the table is looked up when a
    // cue is played. A test can swap in another table the same way.
    handler.globalSoundsData = GlobalTable();
    if (withSoundActivity) o.AddComponent<SoundActivity>();
    return handler;
  }
};

TEST_F(GlobalSounds, EachEventPlaysItsOwnCueOnce) {
  MakeHandler();
  GameObject& button = scene().CreateObject("button");
  struct Case {
    const char* event;
    std::function<void()> raise;
    GlobalSFX expected;
  };
  const Case cases[] = {
      {"money added", [] { MoneyGlobalController::OnMoneyAdded.Raise(5, "coin"); }, GlobalSFX::PickingUpMoney},
      {"money spent", [] { MoneyGlobalController::OnMoneySpent.Raise(5, "site"); }, GlobalSFX::MoneyTransfer},
      {"drowning", [] { NPCController::OnAnyNPCStartedDrowning.Raise(); }, GlobalSFX::DrowningAlarm},
      {"picked up", [] { DrownedAgent::OnAnyNPCPickedUp.Raise(); }, GlobalSFX::PickingUpDrowning},
      {"reanimation", [] { DrownedAgent::OnAnyNPCReanimatingStarted.Raise(); }, GlobalSFX::ReanimatingDrowning},
      {"thrown ashore", [] { DrownedPuller::ThrowingSequenceStarted.Raise(); }, GlobalSFX::ThrowingOutDrowning},
      {"lifebuoy", [] { PlayerLifebuoyBooster::OnBoosterCasted.Raise(BoosterType::Lifebuoy); },
       GlobalSFX::BoosterLifebuoy},
      {"speed", [] { PlayerSpeedUpBooster::OnBoosterCasted.Raise(BoosterType::Speed); }, GlobalSFX::BoosterSpeedUp},
      {"power", [] { PlayerPowerUpBooster::OnBoosterCasted.Raise(BoosterType::Power); }, GlobalSFX::BoosterPowerUp},
      {"shark attack", [] { SharkManager::OnSharkAttackEventStarted.Raise(); }, GlobalSFX::SharkAttackAlert},
      {"saved from shark", [] { SharkController::OnNPCSavedFromShark.Raise(); }, GlobalSFX::SharkNPCSaved},
      {"button", [&] { ButtonOnClickEventCaller::OnAnyButtonClick.Raise(&button); }, GlobalSFX::ButtonPop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // The record starts empty for each event, so a total of one play together with one play of the
    // expected clip rules out a second cue.
    Silent().ClearRecord();
    c.raise();
    EXPECT_EQ(Silent().TotalPlays(), 1);
    EXPECT_EQ(Silent().PlayCount(Clip(c.expected)), 1);
  }
  EXPECT_EQ(Silent().PlayCount(Clip(GlobalSFX::Building)), 0) << "no event plays the building cue";
}

TEST_F(GlobalSounds, ABoosterCastOfAnUnlistedKindPlaysNothing) {
  MakeHandler();
  // The value 7 matches none of the listed boosters and must end in GlobalSFX::None, which plays
  // nothing, rather than in some default cue.
  PlayerSpeedUpBooster::OnBoosterCasted.Raise(static_cast<BoosterType>(7));
  EXPECT_EQ(Silent().TotalPlays(), 0);
  EXPECT_EQ(GlobalSoundsEventHandler::SoundForBooster(static_cast<BoosterType>(-1)), GlobalSFX::None);
}

TEST_F(GlobalSounds, TwoPickupsInOneFrameOverlap) {
  auto& handler = MakeHandler();
  MoneyGlobalController::OnMoneyAdded.Raise(1, "coin");
  MoneyGlobalController::OnMoneyAdded.Raise(1, "coin");
  // Both one-shots are still active on the one source, so the second pickup neither cuts off nor
  // replaces the first.
  EXPECT_EQ(handler._source->ActiveOneShotCount(), 2);
  EXPECT_EQ(Silent().PlayCount(Clip(GlobalSFX::PickingUpMoney)), 2);
}

TEST_F(GlobalSounds, TheFirstRowForAnIdWinsAndAnIdWithoutARowIsSilent) {
  auto& handler = MakeHandler();
  auto table = std::make_shared<GlobalSoundsData>();
  // Two rows share one id and there is none for MoneyTransfer, so the two events raised below may
  // leave just a single play, of the first row's clip.
  table->sourceSFXList = {{GlobalSFX::PickingUpMoney, AudioClipId("first")},
                          {GlobalSFX::PickingUpMoney, AudioClipId("second")}};
  handler.globalSoundsData = table;
  MoneyGlobalController::OnMoneyAdded.Raise(1, "coin");
  MoneyGlobalController::OnMoneySpent.Raise(1, "site");
  EXPECT_EQ(Silent().RecentPlays(), std::vector<std::string>{"first"});
}

TEST_F(GlobalSounds, ADisabledHandlerHearsNothing) {
  auto& handler = MakeHandler();
  handler.SetEnabled(false);
  MoneyGlobalController::OnMoneyAdded.Raise(1, "coin");
  DrownedAgent::OnAnyNPCPickedUp.Raise();
  EXPECT_EQ(Silent().TotalPlays(), 0);
}

// The sound switch reaches every object with a SoundActivity at once; the music switch only the
// music. The metrics hold the on-state.
TEST_F(GlobalSounds, TheSwitchesMuteTheirSourcesAtOnceAndReportTheOnState) {
  // Made before the handler and the music object, so that it is there when their activities report
  // the initial state. The fallback of -1 in the reads below tells a metric that was not reported
  // from one reported as 0.
  auto& statistics = scene().CreateObject("Statistics").AddComponent<Statistics>();
  auto& handler = MakeHandler();
  GameObject& other = scene().CreateObject("Ambient");
  auto& otherSource = other.AddComponent<AudioSource>();
  other.AddComponent<SoundActivity>();
  GameObject& music = scene().CreateObject("Music");
  auto& musicSource = music.AddComponent<AudioSource>();
  music.AddComponent<MusicActivity>();
  EXPECT_EQ(statistics.GetIntMetric("sound_off", -1), 1) << "absent reads as on";
  EXPECT_EQ(statistics.GetIntMetric("music_off", -1), 1);

  // The event carries no value. The activities read the preference when it arrives, so the write
  // has to come before the raise.
  PlayerPrefs::SetInt(SoundButton::kKey, 0);
  SoundButton::SoundStateUpdated.Raise();
  EXPECT_FALSE(handler._source->Enabled());
  EXPECT_FALSE(otherSource.Enabled());
  EXPECT_TRUE(musicSource.Enabled());
  EXPECT_EQ(statistics.GetIntMetric("sound_off", -1), 0);
  // The event still reaches the handler, but its disabled source must not turn it into a play.
  MoneyGlobalController::OnMoneyAdded.Raise(1, "coin");
  EXPECT_EQ(Silent().TotalPlays(), 0);

  PlayerPrefs::SetInt(MusicButton::kKey, 0);
  MusicButton::MusicStateUpdated.Raise();
  EXPECT_FALSE(musicSource.Enabled());
  EXPECT_EQ(statistics.GetIntMetric("music_off", -1), 0);

  // Any stored value but 0 is on.
  PlayerPrefs::SetInt(SoundButton::kKey, 7);
  SoundButton::SoundStateUpdated.Raise();
  EXPECT_TRUE(handler._source->Enabled());
  EXPECT_EQ(statistics.GetIntMetric("sound_off", -1), 1);
  MoneyGlobalController::OnMoneyAdded.Raise(1, "coin");
  // The record was not cleared on the way, so a total of one also shows that the cue raised while
  // muted was dropped and not kept for later.
  EXPECT_EQ(Silent().TotalPlays(), 1);
}

TEST_F(GlobalSounds, AnObjectEnabledWhileSoundIsOffStartsMuted) {
  // Written before the object is made and with no update event raised, so the muting can only come
  // from the activity reading the preference as it starts.
  PlayerPrefs::SetInt(SoundButton::kKey, 0);
  auto& handler = MakeHandler();
  EXPECT_FALSE(handler._source->Enabled());
  DrownedAgent::OnAnyNPCPickedUp.Raise();
  EXPECT_EQ(Silent().TotalPlays(), 0);
}

}  // namespace
}  // namespace tw
