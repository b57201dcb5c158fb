// The shipped beach heard and felt: what the silent backend records and what the desktop haptics
// adapter is asked for, while the switches are on and after the player turns them off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "content/Content.h"
#include "content/FeedbackToggles.h"
#include "content/UiBuild.h"
#include "core/MoneyGlobalController.h"
#include "feedback/GlobalSoundsEventHandler.h"
#include "feedback/HapticButton.h"
#include "feedback/HapticHandler.h"
#include "feedback/HapticService.h"
#include "feedback/PlayerAudioController.h"
#include "interface/ButtonOnClickEventCaller.h"
#include "interface/MusicButton.h"
#include "interface/SoundButton.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/ui/Button.h"
#include "population/NPCManager.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "sharks/SharkManager.h"
#include "sharks/SharkTimerCondition.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

// What happened in the game, counted from the game's own events.
struct Happened {
  int pickedUp = 0, thrown = 0, moneyAdded = 0, moneySpent = 0, sharkAttacks = 0, intoWater = 0;
  int lifebuoys = 0, speeds = 0, powers = 0;  // boosters cast (the autopilot casts some too)
};

class FeedbackOnTheBeach : public testing::BeachFixture {
 protected:
  SilentAudioBackend& Silent() { return dynamic_cast<SilentAudioBackend&>(AudioSystem::Get().Backend()); }
  DesktopHaptics& Device() { return dynamic_cast<DesktopHaptics&>(IHaptics::Get()); }

  void LoadPlayedBeach() {
    LoadBeach(/*drownTest=*/true);
    driver = std::make_unique<app::InputDriver>(engine());
    driver->UseAutopilot();
    Step(2);
    // A shark attack within seconds, not minutes: the timer rebuilt as at creation.
    auto* timer = scene().FindObjectOfType<SharkTimerCondition>();
    ASSERT_NE(timer, nullptr);
    timer->SetEnabled(false);
    timer->_minTime = 2;
    timer->_maxTime = 3;
    timer->Awake();
    timer->SetEnabled(true);
    NPCManager::Instance()->newRandomNPCCanDrown = true;
    Listen();
  }

  void Listen() {
    subs.Clear();
    subs += DrownedAgent::OnAnyNPCPickedUp.Subscribe([this] { ++happened.pickedUp; });
    subs += DrownedPuller::ThrowingSequenceStarted.Subscribe([this] { ++happened.thrown; });
    subs += MoneyGlobalController::OnMoneyAdded.Subscribe([this](int, std::string_view) { ++happened.moneyAdded; });
    subs += MoneyGlobalController::OnMoneySpent.Subscribe([this](int, std::string_view) { ++happened.moneySpent; });
    subs += SharkManager::OnSharkAttackEventStarted.Subscribe([this] { ++happened.sharkAttacks; });
    subs += PlayerLifebuoyBooster::OnBoosterCasted.Subscribe([this](BoosterType) { ++happened.lifebuoys; });
    subs += PlayerSpeedUpBooster::OnBoosterCasted.Subscribe([this](BoosterType) { ++happened.speeds; });
    subs += PlayerPowerUpBooster::OnBoosterCasted.Subscribe([this](BoosterType) { ++happened.powers; });
    subs += PlayerAudioController::OnPlayerSteppedInWater.Subscribe([this] { ++happened.intoWater; });
  }

  // Plays until a rescue, a coin, a payment and (when asked) a shark attack happened, then casts
  // the speed booster.
  void PlayUntilEverythingHappened(bool sharkToo) {
    happened = {};
    const bool done = StepUntil(
        [&] {
          return happened.pickedUp > 0 && happened.thrown > 0 && happened.moneyAdded > 0 && happened.moneySpent > 0 &&
                 (!sharkToo || happened.sharkAttacks > 0);
        },
        400.0);
    ASSERT_TRUE(done) << "picked " << happened.pickedUp << ", thrown " << happened.thrown << ", coins "
                      << happened.moneyAdded << ", paid " << happened.moneySpent << ", sharks "
                      << happened.sharkAttacks;
    const int speeds = happened.speeds;
    PlayerSpeedUpBooster::Instance()->CastBooster();
    ASSERT_EQ(happened.speeds, speeds + 1);
  }

  // The three toggles as the settings menu holds them.
  Button& MakeToggle(content::FeedbackToggle kind) {
    GameObject* made = nullptr;
    scene().Assemble([&] {
      GameObject& panel = content::MakeCanvas(scene(), "Settings");
      made = &content::BuildFeedbackToggle(scene(), panel, kind, 100);
    });
    return *made->GetComponent<Button>();
  }

  std::unique_ptr<app::InputDriver> driver;
  Subscriptions subs;
  Happened happened;
};

TEST_F(FeedbackOnTheBeach, EachEventIsHeardAndFeltOnlyWhileTheSwitchesAreOn) {
  LoadPlayedBeach();
  EXPECT_EQ(Silent().RunningLoops("Music"), 1);
  PlayUntilEverythingHappened(/*sharkToo=*/true);
  // Every event its own cue, once each.
  SilentAudioBackend& heard = Silent();
  EXPECT_EQ(heard.PlayCount("PickingUpDrowning"), happened.pickedUp);
  EXPECT_EQ(heard.PlayCount("ThrowingOutDrowning"), happened.thrown);
  EXPECT_EQ(heard.PlayCount("PickingUpMoney"), happened.moneyAdded);
  EXPECT_EQ(heard.PlayCount("MoneyTransfer"), happened.moneySpent);
  EXPECT_EQ(heard.PlayCount("SharkAttackAlert"), happened.sharkAttacks);
  EXPECT_GE(heard.PlayCount("SharkAttack"), 1) << "the attacking shark's loop";
  EXPECT_EQ(heard.PlayCount("BoosterSpeedUp"), happened.speeds);
  EXPECT_EQ(heard.PlayCount("BoosterPowerUp"), happened.powers);
  EXPECT_EQ(heard.PlayCount("BoosterLifebuoy"), happened.lifebuoys);
  EXPECT_GE(heard.PlayCount("DrowningAlarm"), 1);
  EXPECT_GE(heard.PlayCount("StepRunning") + heard.PlayCount("StepWater"), 1);
  EXPECT_GE(heard.PlayCount("Swimming"), 1);
  EXPECT_GE(happened.intoWater, 1) << "the lifeguard swam out";
  EXPECT_EQ(heard.PlayCount("StepIntoWater"), happened.intoWater);
  // And felt.
  DesktopHaptics& felt = Device();
  EXPECT_EQ(felt.PlayCount(HapticKind::Selection), happened.pickedUp);
  EXPECT_EQ(felt.PlayCount(HapticKind::SoftImpact),
            happened.moneyAdded + happened.moneySpent + happened.thrown + happened.intoWater);
  EXPECT_EQ(felt.PlayCount(HapticKind::Failure), happened.speeds + happened.powers);
  EXPECT_EQ(felt.PlayCount(HapticKind::Warning), happened.lifebuoys);

  // The player turns everything off in the settings.
  Button& sound = MakeToggle(content::FeedbackToggle::Sound);
  Button& music = MakeToggle(content::FeedbackToggle::Music);
  Button& vibration = MakeToggle(content::FeedbackToggle::Vibration);
  // The first child reads "...: on", the second "...: off".
  auto shows = [](Button& b, int child) { return b.transform().GetChild(child).gameObject().ActiveSelf(); };
  EXPECT_TRUE(shows(sound, 0));
  EXPECT_FALSE(shows(sound, 1));
  for (Button* b : {&sound, &music, &vibration}) EXPECT_TRUE(b->Click());
  for (Button* b : {&sound, &music, &vibration}) {
    EXPECT_FALSE(shows(*b, 0));
    EXPECT_TRUE(shows(*b, 1));
  }
  EXPECT_FALSE(SoundButton::isSoundOn());
  EXPECT_FALSE(MusicButton::isMusicOn());
  EXPECT_FALSE(HapticService::VibrationEnabled());
  EXPECT_EQ(heard.RunningLoops("Music"), 0);
  heard.ClearRecord();
  const int feltBefore = felt.PlayCount();
  PlayUntilEverythingHappened(/*sharkToo=*/false);
  Step(30);
  EXPECT_EQ(heard.TotalPlays(), 0) << "nothing at all is heard, yet: " << heard.RecentPlays().front();
  EXPECT_EQ(felt.PlayCount(), feltBefore);

  // Sound and music on again: the music and the places' loops go on, and the next coin rings.
  for (Button* b : {&sound, &music}) EXPECT_TRUE(b->Click());
  EXPECT_EQ(heard.RunningLoops("Music"), 1);
  const int coins = happened.moneyAdded;
  ASSERT_TRUE(StepUntil([&] { return happened.moneyAdded > coins; }, 120.0));
  EXPECT_EQ(heard.PlayCount("PickingUpMoney"), happened.moneyAdded - coins);
  EXPECT_EQ(felt.PlayCount(), feltBefore) << "vibration stays off";
}

// The feedback object outlives scene loads; a reload finds it instead of making another, and it
// listens again, once.
TEST_F(FeedbackOnTheBeach, AReloadKeepsOneFeedbackObjectThatAnswersEachEventOnce) {
  LoadBeach();
  Step(5);
  const auto* first = scene().FindObjectOfType<GlobalSoundsEventHandler>(true);
  ASSERT_NE(first, nullptr);
  const ObjectId id = first->gameObject().Id();
  for (int i = 0; i < 2; ++i) {
    engine().scenes().LoadSceneNow(content::kGameSceneIndex);
    Step(5);
  }
  std::vector<GlobalSoundsEventHandler*> handlers;
  std::vector<HapticHandler*> haptics;
  scene().FindObjectsOfType(handlers, true);
  scene().FindObjectsOfType(haptics, true);
  ASSERT_EQ(handlers.size(), 1u);
  EXPECT_EQ(haptics.size(), 1u);
  EXPECT_EQ(handlers.front()->gameObject().Id(), id);
  EXPECT_EQ(Silent().RunningLoops("Music"), 1);

  const int heard = Silent().PlayCount("PickingUpMoney");
  const int felt = Device().PlayCount(HapticKind::SoftImpact);
  MoneyGlobalController::AddMoney(5, "test");
  EXPECT_EQ(Silent().PlayCount("PickingUpMoney") - heard, 1);
  EXPECT_EQ(Device().PlayCount(HapticKind::SoftImpact) - felt, 1);
}

}  // namespace
}  // namespace tw
