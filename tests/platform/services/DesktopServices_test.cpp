/*
 * Checks the desktop versions of haptics, analytics and notifications, which record what they are
 * asked to do as JSON lines in the data folder. Tests call them through the shared getters, cast
 * to the desktop class to see what it holds in memory, and parse the file back with Records. The
 * last test installs another implementation and shows that the calls then go there instead.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsBackends.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

class DesktopServicesTest : public EngineTest {
 protected:
  // Parses one JSON value per line, in file order. A file that cannot be read gives an empty list;
  // a malformed line makes parse throw, which fails the test.
  std::vector<nlohmann::json> Records(const std::string& fileName) {
    std::string text;
    std::vector<nlohmann::json> out;
    if (!DataFolder::Get().ReadText(fileName, text)) return out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(DesktopServicesTest, HapticsAreLoggedAndRecorded) {
  IHaptics::Get().Play(HapticKind::SoftImpact);
  IHaptics::Get().Play(HapticKind::Success);
  // The cast gives null if Get returned some other implementation, so it also checks which one is
  // installed.
  auto* desktop = dynamic_cast<DesktopHaptics*>(&IHaptics::Get());
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->PlayCount(), 2);
  EXPECT_EQ(desktop->PlayCount(HapticKind::Success), 1);
  EXPECT_TRUE(log().Contains("[haptics] SoftImpact", LogLevel::Debug));
  auto records = Records("haptics.jsonl");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["kind"], "SoftImpact");
  EXPECT_EQ(records[1]["kind"], "Success");
  // The test clock stands at this moment, which allows an exact comparison.
  EXPECT_EQ(records[0]["time"], "2026-06-15T09:00:00.000Z");
}

TEST_F(DesktopServicesTest, AnalyticsRecordsEventsInOrderAndNeverTheKey) {
  auto& service = AnalyticsBackends::Get().Service("user");
  const std::string secret = "pk_live_0123456789abcdef";
  service.SetKey(secret);
  service.LogEvent("level_started", {{"level", 1}, {"area", std::string("beach")}, {"share", 0.5}});
  service.SetUserProperty("reg_day", "2026-06-15");

  // Casting to a reference throws std::bad_cast on a wrong type, so no null check is needed here.
  auto& desktop = dynamic_cast<DesktopAnalyticsService&>(service);
  EXPECT_EQ(desktop.Key(), secret);
  // One name leads to one service object, and another name to a different one. The name is also
  // part of the file name, analytics_user.jsonl.
  EXPECT_EQ(&AnalyticsBackends::Get().Service("user"), &service);
  EXPECT_NE(&AnalyticsBackends::Get().Service("events"), &service);

  for (const auto& line : log().Captured()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  std::string text;
  ASSERT_TRUE(DataFolder::Get().ReadText("analytics_user.jsonl", text));
  EXPECT_EQ(text.find(secret), std::string::npos);

  auto records = Records("analytics_user.jsonl");
  ASSERT_EQ(records.size(), 3u);
  // The event is at index 1 and the property at 2, because one record comes before both.
  EXPECT_EQ(records[1]["name"], "level_started");
  // Parameters are an array of name and value pairs, which keeps their order; numbers stay numbers
  // and are not written as text.
  auto params = records[1]["parameters"];
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0]["name"], "level");
  EXPECT_EQ(params[0]["value"], 1);
  EXPECT_EQ(params[1]["value"], "beach");
  EXPECT_EQ(params[2]["value"], 0.5);
  EXPECT_EQ(records[2]["type"], "user_property");
  EXPECT_EQ(records[2]["value"], "2026-06-15");
}

TEST_F(DesktopServicesTest, NotificationsAreKeptUntilCancelled) {
  auto& service = INotificationService::Get();
  service.RegisterChannel("default_channel", "Default Channel", "Generic notifications");
  // No channel is passed, and the scheduled entry ends up with the registered one. The time is
  // local and is recorded without the Z that the haptics times carry.
  service.Schedule("Come back", "Your bar is built", DateTime(2026, 6, 16, 10, 0, 0, 0, DateTimeKind::Local));
  auto& desktop = dynamic_cast<DesktopNotificationService&>(service);
  ASSERT_EQ(desktop.Scheduled().size(), 1u);
  EXPECT_EQ(desktop.Scheduled()[0].options.channelId, "default_channel");
  service.CancelAll();
  EXPECT_TRUE(desktop.Scheduled().empty());

  // Cancelling empties the list in memory but not the file, which is a history: the channel, the
  // notification and the cancellation all remain.
  auto records = Records("notifications.jsonl");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["id"], "default_channel");
  EXPECT_EQ(records[1]["fireTime"], "2026-06-16T10:00:00");
  EXPECT_EQ(records[2]["type"], "cancel_all");
}

TEST_F(DesktopServicesTest, InstalledServicesReplaceTheDesktopOnes) {
  struct Counting : IHaptics {
    int played = 0;
    void Play(HapticKind) override { ++played; }
  };
  // Install takes ownership and hands back the installed object, so the static_cast is valid for
  // the Counting just passed in.
  auto& counting = static_cast<Counting&>(IHaptics::Install(std::make_unique<Counting>()));
  IHaptics::Get().Play(HapticKind::Warning);
  EXPECT_EQ(counting.played, 1);
  // The desktop version would have created this file on its first Play.
  EXPECT_FALSE(DataFolder::Get().Exists("haptics.jsonl"));
}

}  // namespace
}  // namespace tw
