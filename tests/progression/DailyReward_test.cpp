#include <gtest/gtest.h>

#include "interface/MenuController.h"
#include "interface/MenuManager.h"
#include "interface/MenuOpenedCondition.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/DailyRewardManager.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

constexpr const char* kKey = DailyRewardManager::kTimestampKey;

// The reward's manager with the three boosters it gives from and a menu it waits for. The clock
// stands at `start` (local time is universal time in tests) when the scene is built.
class DailyRewardTest : public testing::GameTest {
 protected:
  void Build(DateTime start) {
    clock().SetNow(start);
    scene().Assemble([&] {
      GameObject& lifeguard = scene().CreateObject("Lifeguard");
      lifebuoy = &lifeguard.AddComponent<PlayerLifebuoyBooster>();
      speed = &lifeguard.AddComponent<PlayerSpeedUpBooster>();
      power = &lifeguard.AddComponent<PlayerPowerUpBooster>();
      scene().CreateObject("Menus").AddComponent<MenuManager>();
      menu = &scene().CreateObject("Menu");
      menu->AddComponent<MenuController>();
      menu->SetActive(false);
      GameObject& o = scene().CreateObject("DailyReward");
      auto& opened = o.AddComponent<MenuOpenedCondition>();
      daily = &o.AddComponent<DailyRewardManager>();
      daily->_hour = 9;
      daily->_menuOpened = &opened;
    });
    Step();
  }
  int Charges() const { return lifebuoy->Amount() + speed->Amount() + power->Amount(); }
  // The player comes back to the game at `when`.
  void ComeBackAt(DateTime when) {
    clock().SetNow(when);
    daily->OnApplicationPause(false);
    Step(2);
  }

  PlayerLifebuoyBooster* lifebuoy = nullptr;
  PlayerSpeedUpBooster* speed = nullptr;
  PlayerPowerUpBooster* power = nullptr;
  GameObject* menu = nullptr;
  DailyRewardManager* daily = nullptr;
};

TEST_F(DailyRewardTest, TheFirstRewardIsDueTheNextMorningAndComesOncePerDay) {
  Build(DateTime(2026, 12, 19, 23, 0, 0));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), "12/20/2026 09:00:00");
  EXPECT_NEAR(daily->_secondsUntilReward, 10 * 3600.0f, 1.0f);
  const int before = Charges();

  ComeBackAt(DateTime(2026, 12, 20, 8, 59, 59));
  EXPECT_EQ(daily->RewardsGiven(), 0) << "a second early";

  ComeBackAt(DateTime(2026, 12, 20, 9, 0, 0));
  EXPECT_EQ(daily->RewardsGiven(), 1);
  EXPECT_EQ(Charges(), before + 1);
  EXPECT_EQ(PlayerPrefs::GetString(kKey), "12/21/2026 09:00:00");

  ComeBackAt(DateTime(2026, 12, 20, 23, 30, 0));
  EXPECT_EQ(daily->RewardsGiven(), 1) << "not twice on the same day";

  // A week away brings one reward, and the next is due the day after the return.
  ComeBackAt(DateTime(2026, 12, 28, 15, 0, 0));
  EXPECT_EQ(daily->RewardsGiven(), 2);
  EXPECT_EQ(Charges(), before + 2);
  EXPECT_EQ(PlayerPrefs::GetString(kKey), "12/29/2026 09:00:00");
}

TEST_F(DailyRewardTest, ADueRewardWaitsForAnOpenMenuToClose) {
  Build(DateTime(2026, 12, 19, 23, 0, 0));
  clock().SetNow(DateTime(2026, 12, 20, 8, 0, 0));
  menu->SetActive(true);
  ComeBackAt(DateTime(2026, 12, 20, 9, 0, 0));
  Step(30);
  EXPECT_EQ(daily->RewardsGiven(), 0) << "the menu is still open";
  menu->SetActive(false);
  Step();
  EXPECT_EQ(daily->RewardsGiven(), 1);
}

TEST_F(DailyRewardTest, TheRewardCountsRealTimeWhileTheGameIsPaused) {
  PlayerPrefs::SetString(kKey, "12/20/2026 09:00:00");
  Build(DateTime(2026, 12, 20, 8, 59, 59));
  engine().time().SetTimeScale(0);
  clock().Advance(TimeSpan::FromSeconds(2));
  Step(121);
  EXPECT_EQ(daily->RewardsGiven(), 1);
}

// A timestamp that cannot be used is replaced without losing the day the reward is due on.
TEST_F(DailyRewardTest, ADamagedTimestampAtStartKeepsTodaysReward) {
  struct Case {
    const char* stored;
    const char* why;
  };
  for (const Case c : {Case{"soon", "no date"}, Case{"13/45/2026 09:00:00", "no day of the calendar"}}) {
    SCOPED_TRACE(c.why);
    Restart();
    PlayerPrefs::SetString(kKey, c.stored);
    Build(DateTime(2026, 12, 20, 12, 0, 0));
    EXPECT_TRUE(log().Contains("rescheduling", LogLevel::Warning));
    // Today's hour has passed: the reward of today comes at once, and tomorrow's is scheduled.
    EXPECT_EQ(daily->RewardsGiven(), 1);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "12/21/2026 09:00:00");
  }
}

// The clock set back ten days puts the stored time far ahead. At a start and on a return alike the
// reward waits for that time: nothing comes while the clock is wrong, and one reward when it is put
// right.
TEST_F(DailyRewardTest, AClockSetBackGivesNoRewardBeforeTheStoredTime) {
  const DateTime setBack(2026, 12, 10, 12, 0, 0);
  for (const bool atStart : {true, false}) {
    SCOPED_TRACE(atStart ? "the game started with the clock set back" : "the game came back with the clock set back");
    Restart();
    PlayerPrefs::DeleteAll();
    Build(DateTime(2026, 12, 19, 23, 0, 0));
    ASSERT_EQ(PlayerPrefs::GetString(kKey), "12/20/2026 09:00:00");
    if (atStart) {
      Restart();
      Build(setBack);
    } else {
      ComeBackAt(setBack);
    }
    Step(120);
    EXPECT_EQ(daily->RewardsGiven(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "12/20/2026 09:00:00");
    if (atStart) {
      EXPECT_TRUE(log().Contains("the reward waits for it", LogLevel::Warning));
    }
    ComeBackAt(DateTime(2026, 12, 12, 10, 0, 0));
    EXPECT_EQ(daily->RewardsGiven(), 0) << "still before the stored time";
    ComeBackAt(DateTime(2026, 12, 20, 9, 0, 0));
    EXPECT_EQ(daily->RewardsGiven(), 1) << "the clock put right";
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "12/21/2026 09:00:00");
    log().ClearCaptured();
  }
}

TEST_F(DailyRewardTest, ATimestampClearedWhileTheClockRunsIsRestoredAndTheRewardStillComes) {
  Build(DateTime(2026, 12, 19, 23, 0, 0));
  PlayerPrefs::DeleteAll();
  ComeBackAt(DateTime(2026, 12, 20, 7, 0, 0));
  EXPECT_TRUE(log().Contains("is missing; rescheduling", LogLevel::Warning));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), "12/20/2026 09:00:00");
  EXPECT_EQ(daily->RewardsGiven(), 0);
  ComeBackAt(DateTime(2026, 12, 20, 9, 0, 0));
  EXPECT_EQ(daily->RewardsGiven(), 1);
}

}  // namespace
}  // namespace tw
