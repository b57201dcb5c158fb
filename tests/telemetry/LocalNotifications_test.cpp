#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildings/BuildingTimerLocalNotificationProvider.h"
#include "buildings/ZoneUnlockLocalNotificationProvider.h"
#include "core/MoneyGlobalController.h"
#include "platform/clock/Clock.h"
#include "platform/core/Scene.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/UpgradeLocalNotificationProvider.h"
#include "telemetry/LocalNotificationSystem.h"
#include "tests/buildings/BuildingsFixture.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using Strings = std::vector<std::string>;
using testing::Site;

template <class P>
std::shared_ptr<P> Provider(const char* title, int hours = 0) {
  auto p = std::make_shared<P>();
  p->_title = title;
  p->_text = std::string(title) + " text";
  p->_smallIcon = "small";
  p->_largeIcon = "large";
  if constexpr (std::is_base_of_v<ScheduleLocalNotificationProvider, P>) p->_timeHours = hours;
  return p;
}

// A mandatory reminder that always has something to say.
struct Always : MandatoryLocalNotificationProvider {
  int inSeconds = 30;
  bool CreateNotification(LocalNotificationData& out) const override {
    out = CreateNotificationInternal();
    out.FireTime = Clock::Get().Now().AddSeconds(inSeconds);
    return true;
  }
};

DesktopNotificationService& Device() { return dynamic_cast<DesktopNotificationService&>(INotificationService::Get()); }

// "title@yyyy-MM-dd HH:mm #number" for each notification the device holds, in scheduling order.
Strings Pending() {
  Strings out;
  for (const auto& n : Device().Scheduled())
    out.push_back(n.title + "@" + n.fireTime.ToString("yyyy-MM-dd HH:mm") + " #" + std::to_string(n.options.number));
  return out;
}

class LocalNotificationsTest : public testing::GameTest {
 protected:
  // The system as a first start (or a later one) makes it, with the plan given.
  LocalNotificationSystem& Build(
      std::vector<LocalNotificationSystem::DayNotifications> plan,
      std::vector<std::shared_ptr<const MandatoryLocalNotificationProvider>> mandatory = {}) {
    scene().Assemble([&] {
      system = &scene().CreateObject("Notifications").AddComponent<LocalNotificationSystem>();
      system->_schedule = std::move(plan);
      system->_mandatoryProviders = std::move(mandatory);
    });
    Step();
    return *system;
  }
  static std::vector<LocalNotificationSystem::DayNotifications> ThreeDays() {
    return {{{Provider<ScheduleLocalNotificationProvider>("one", 9)}},
            {{Provider<ScheduleLocalNotificationProvider>("two", 12)}},
            {{Provider<ScheduleLocalNotificationProvider>("three", 18)}}};
  }
  LocalNotificationSystem* system = nullptr;
};

// Entry k fires on the installation day + k + 1 at its hour; entries whose day has begun are
// skipped. The clock starts at 2026-06-15 09:00 (local = universal in tests).
TEST_F(LocalNotificationsTest, TheDayPlanCountsFromTheInstallationDay) {
  const struct {
    int daysAfterInstall;
    Strings expected;
  } cases[] = {
      {0, {"one@2026-06-16 09:00 #1", "two@2026-06-17 12:00 #2", "three@2026-06-18 18:00 #3"}},
      {1, {"two@2026-06-17 12:00 #1", "three@2026-06-18 18:00 #2"}},
      {3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.daysAfterInstall);
    PlayerPrefs::SetString("LocalNotifications_InstallDate",
                           std::to_string(DateTime(2026, 6, 15, 0, 0, 0, 0, DateTimeKind::Local).ToBinary()));
    clock().SetNow(DateTime(2026, 6, 15 + c.daysAfterInstall, 9, 0, 0, 0, DateTimeKind::Utc));
    Build(ThreeDays());
    engine().SendApplicationFocus(false);
    EXPECT_EQ(Pending(), c.expected);
    engine().SendApplicationFocus(true);
    EXPECT_TRUE(Device().Scheduled().empty()) << "a return cancels every pending reminder";
    Restart();
  }
}

TEST_F(LocalNotificationsTest, TheFirstStartStoresTheInstallationDayOnce) {
  clock().SetNow(DateTime(2026, 6, 15, 23, 30, 0, 0, DateTimeKind::Utc));
  LocalNotificationSystem& first = Build({});
  ASSERT_TRUE(first.HasInstallDate());
  EXPECT_EQ(first.InstallDate(), DateTime(2026, 6, 15, 0, 0, 0, 0, DateTimeKind::Local));
  const std::string stored = PlayerPrefs::GetString("LocalNotifications_InstallDate");
  EXPECT_EQ(stored, std::to_string(first.InstallDate().ToBinary()));
  clock().Advance(TimeSpan::FromDays(2));
  Restart();
  EXPECT_EQ(Build({}).InstallDate(), DateTime(2026, 6, 15, 0, 0, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(PlayerPrefs::GetString("LocalNotifications_InstallDate"), stored);
}

// Reminders of every source in one fire-time order, numbered from 1; a provider with nothing to
// say adds nothing while the others of its day still do.
TEST_F(LocalNotificationsTest, AllSourcesAreMergedInFireTimeOrderAndProvidersWithNothingAddNothing) {
  auto soon = std::make_shared<Always>();
  soon->_title = "soon";
  soon->_text = "soon text";
  // No upgrade system and no map in this scene: both conditional reminders give none.
  Build({{{Provider<UpgradeLocalNotificationProvider>("upgrades", 8),
           Provider<ScheduleLocalNotificationProvider>("late", 20),
           Provider<ZoneUnlockLocalNotificationProvider>("zones", 10),
           Provider<ScheduleLocalNotificationProvider>("early", 7)}}},
        {soon});
  engine().SendApplicationFocus(false);
  EXPECT_EQ(Pending(), (Strings{"soon@2026-06-15 09:00 #1", "early@2026-06-16 07:00 #2", "late@2026-06-16 20:00 #3"}));
  EXPECT_TRUE(log().Contains("[Local Notification] Schedule: soon, soon text, ", LogLevel::Info));
  const auto& first = Device().Scheduled().front();
  EXPECT_EQ(first.options.channelId, "default_channel");
  EXPECT_EQ(first.options.smallIcon, "");
  EXPECT_TRUE(first.options.autoCancel);
  EXPECT_EQ(Device().Channels(), (Strings{"default_channel"}));
}

// A stored day that does not parse, a day before the installation and a day without providers:
// a warning and no reminder from that source; the others still come.
TEST_F(LocalNotificationsTest, BadPlanInputWarnsAndSkipsOnlyItsOwnReminders) {
  const struct {
    const char* what;
    std::string stored;
    const char* warning;
  } cases[] = {
      {"not a number", "yesterday", "which is no date"},
      {"trailing text", "638000000000000000x", "which is no date"},
      {"ticks beyond the calendar", "4611686018427387903", "which is no date"},
      {"a day still to come", std::to_string(DateTime(2026, 6, 20, 0, 0, 0, 0, DateTimeKind::Local).ToBinary()),
       "day(s) before the installation day"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::SetString("LocalNotifications_InstallDate", c.stored);
    Build(ThreeDays(), {std::make_shared<Always>()});
    engine().SendApplicationFocus(false);
    EXPECT_TRUE(log().Contains(c.warning, LogLevel::Warning));
    EXPECT_EQ(Device().Scheduled().size(), 1u) << "only the mandatory reminder";
    EXPECT_EQ(PlayerPrefs::GetString("LocalNotifications_InstallDate"), c.stored) << "the stored value is left alone";
    Restart();
  }

  PlayerPrefs::DeleteKey("LocalNotifications_InstallDate");
  Build({{}, {{Provider<ScheduleLocalNotificationProvider>("two", 12)}}});
  engine().SendApplicationFocus(false);
  EXPECT_TRUE(log().Contains("day 1 of the plan has no providers", LogLevel::Warning));
  EXPECT_EQ(Pending(), (Strings{"two@2026-06-17 12:00 #1"}));
}

// The construction reminder on real sites: the earliest running construction, never one that
// has not started or is finished.
class ConstructionReminderTest : public testing::BuildingsTest {};

TEST_F(ConstructionReminderTest, TheEarliestRunningConstructionIsRemindedOf) {
  sites = {Site("Tower1", "Watchtowers", 0, {}, 0, 300), Site("Tower2", "Watchtowers", 0, {}, 0, 120),
           Site("Tower3", "Watchtowers", 0, {}, 0, 60), Site("Tower4", "Watchtowers", 0, {}, 0, 30)};
  Load();
  BuildingTimerLocalNotificationProvider provider;
  provider._title = "built";
  LocalNotificationData data;
  EXPECT_FALSE(provider.CreateNotification(data)) << "nothing is being built";

  for (const char* id : {"Tower1", "Tower2", "Tower4"}) {
    MoneyGlobalController::SetMoney(1000);
    Stand(SiteNamed(id), 100);
  }
  // Tower4 finishes; Tower3 was never paid.
  clock().Advance(TimeSpan::FromSeconds(40));
  StepSeconds(1.5);
  ASSERT_TRUE(SiteNamed("Tower4").GetBuildingState().isBuilded);
  ASSERT_FALSE(SiteNamed("Tower3").GetBuildingState().IsBuildingStarted());
  EXPECT_EQ(BuildingTimerLocalNotificationProvider::EarliestConstructionSeconds(), 80);
  ASSERT_TRUE(provider.CreateNotification(data));
  EXPECT_EQ(data.Title, "built");
  EXPECT_EQ(data.FireTime, clock().Now().AddSeconds(80));
}

}  // namespace
}  // namespace tw
