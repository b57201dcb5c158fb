/*
 * Checks the play metrics a launch keeps: sessions and days, minutes played, frame rate and money
 * earned. Each test calls Launch to build the store, the dispatcher and the handlers, moves the
 * clock or the frames on, then compares the values stored with those the recorder heard. Relaunch
 * repeats this over the same saved data, which shows what carries over between runs. Launch has to
 * come first, because Metric and Date read through the `store` pointer it sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MoneyGlobalController.h"
#include "platform/clock/Clock.h"
#include "platform/core/Scene.h"
#include "platform/storage/DataFolder.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/FpsMetricCounter.h"
#include "telemetry/MoneyStatisticsHandler.h"
#include "telemetry/SessionMetricsHandler.h"
#include "telemetry/Statistics.h"
#include "telemetry/TotalPlaytimeMetricHandler.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/RecordingAnalytics.h"

namespace tw {
namespace {

using Strings = std::vector<std::string>;

// One launch of the game as far as the play metrics go: the store, the dispatcher with a service
// that keeps what it hears, and the four handlers. A relaunch quits (the store saves) and starts
// again over the same data folder and preferences.
class LaunchMetricsTest : public testing::GameTest {
 protected:
  void Launch() {
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("Telemetry");
      recorder = &o.AddComponent<testing::RecordingAnalytics>();
      o.AddComponent<AnalyticsSystem>();
      o.AddComponent<FpsMetricCounter>();
      store = &o.AddComponent<Statistics>();
      o.AddComponent<SessionMetricsHandler>();
      o.AddComponent<TotalPlaytimeMetricHandler>();
      o.AddComponent<MoneyStatisticsHandler>();
    });
    Step();
  }
  // Restart invalidates `store` and `recorder`, and Launch sets them anew. The new recorder starts
  // empty, so checks after a relaunch see only what that launch reported.
  void Relaunch() {
    engine().Quit();
    Restart();
    Launch();
  }
  // The fallback of -1 tells a metric that was never made from one stored as 0.
  int Metric(const char* name) const { return store->GetIntMetric(name, -1); }
  std::string Date(const char* name) const {
    DateTime d;
    return store->TryGetDateMetric(name, d) ? d.ToString("yyyy-MM-dd") : "absent";
  }

  Statistics* store = nullptr;
  testing::RecordingAnalytics* recorder = nullptr;
};

TEST_F(LaunchMetricsTest, LaunchesCountSessionsAndDaysAndReportTheFirstRunOnce) {
  Launch();
  EXPECT_EQ(Date("reg_day"), "2026-06-15");
  EXPECT_EQ(Date("last_day"), "2026-06-15");
  EXPECT_EQ(Metric("days_in_game"), 1);
  EXPECT_EQ(Metric("session_count"), 1);
  // The recorder writes dates with their time, so 00:00:00 shows that the day alone is kept, not
  // the moment of the launch.
  EXPECT_EQ(recorder->MetricValues("reg_day"), (Strings{"2026-06-15 00:00:00"}));
  EXPECT_EQ(recorder->MetricValues("last_day"), (Strings{"2026-06-15 00:00:00"}));
  for (const auto& m : recorder->metrics)
    if (m.name == "reg_day" || m.name == "last_day") {
      EXPECT_EQ(m.format, static_cast<int>(DateTimeFormat::Date));
    }
  EXPECT_EQ(recorder->Described(), (Strings{"step(step_num=010,step_name=app_run)"}));

  // Later the same day.
  clock().Advance(TimeSpan::FromHours(5));
  // Five hours after the 09:00 start is still the 15th, so only the session count goes up.
  Relaunch();
  EXPECT_EQ(Metric("days_in_game"), 1);
  EXPECT_EQ(Metric("session_count"), 2);
  EXPECT_TRUE(recorder->MetricValues("last_day").empty()) << "an unchanged day is not mirrored again";
  EXPECT_TRUE(recorder->events.empty()) << "the first run is reported on the first launch only";

  // The next day.
  clock().Advance(TimeSpan::FromDays(1));
  // Now the 16th: the day count goes from 1 to 2 and last_day moves, while reg_day keeps the first
  // date.
  Relaunch();
  EXPECT_EQ(Metric("days_in_game"), 2);
  EXPECT_EQ(Metric("session_count"), 3);
  EXPECT_EQ(Date("reg_day"), "2026-06-15");
  EXPECT_EQ(Date("last_day"), "2026-06-16");
  EXPECT_EQ(recorder->MetricValues("last_day"), (Strings{"2026-06-16 00:00:00"}));
}

TEST_F(LaunchMetricsTest, PlayTimeCountsWholeMinutesOverRunsWithoutCarryingSeconds) {
  Launch();
  EXPECT_EQ(Metric("mins_in_game"), 0) << "made at 0 on the first launch";
  StepSeconds(90);
  // 90 s is one whole minute; the other 30 s are not stored and are lost at the relaunch.
  EXPECT_EQ(Metric("mins_in_game"), 1);
  Relaunch();
  // Seeded as 60 s: another 90 s crosses the second minute at 60 s into the run.
  StepSeconds(59);
  // 60 s + 59 s = 119 s, still one minute. The next 31 s bring it to 150 s, which is two.
  EXPECT_EQ(Metric("mins_in_game"), 1);
  StepSeconds(31);
  EXPECT_EQ(Metric("mins_in_game"), 2);
  // Only the change to 2 is reported in this run; the stored 1 is not sent again at launch.
  EXPECT_EQ(recorder->MetricValues("mins_in_game"), (Strings{"2"}));
}

// A long-time player's total keeps growing at the full rate (a float total near 8,740 minutes
// rounds a 60 fps frame away), and a total at the int limit stays there.
TEST_F(LaunchMetricsTest, PlayTimeKeepsCountingOnALargeStoredTotal) {
  // 8740 minutes are 524,400 s, where neighbouring floats lie 0.0625 apart, so adding a frame of
  // 1/60 s would change nothing. Counted properly, 600 s add 10 minutes. In the second case 61 s
  // complete another minute, which must not overflow the int.
  const struct {
    int stored;
    double seconds;
    int expected;
  } cases[] = {{8740, 600, 8750}, {2147483647, 61, 2147483647}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Restart();
    // Written after Restart and before Launch, so the new store finds this total when it loads.
    ASSERT_TRUE(DataFolder::Get().WriteText(
        "Statistics.json",
        R"({"IntMetrics":[{"Name":"mins_in_game","Value":)" + std::to_string(c.stored) + R"(}],"DateMetrics":[]})"));
    Launch();
    StepSeconds(c.seconds, 60);
    EXPECT_EQ(Metric("mins_in_game"), c.expected);
  }
}

TEST_F(LaunchMetricsTest, TheFrameRateIsReportedRoundedOnPauseAndQuitSinceTheLastReport) {
  // Halves go to the even number: 119 / 2 = 59.5 gives 60, but 117 / 2 = 58.5 gives 58. No elapsed
  // time gives -1, meaning no figure, while no frames in a real second is a true 0.
  const struct {
    int frames;
    double seconds;
    int expected;
  } cases[] = {{119, 2.0, 60}, {117, 2.0, 58}, {61, 1.0, 61}, {30, 0.0, -1}, {0, 1.0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FpsMetricCounter::AverageOf(c.frames, c.seconds), c.expected) << c.frames << " in " << c.seconds;

  Launch();
  StepSeconds(2, 30);
  engine().SendApplicationPause(true);
  EXPECT_EQ(Metric("average_fps"), 30);
  engine().SendApplicationPause(false);
  StepSeconds(1, 60);
  engine().SendApplicationPause(true);
  // Counted from the launch it would be 120 frames in 3 s, or 40.
  EXPECT_EQ(Metric("average_fps"), 60) << "counted since the previous report only";
  engine().Quit();
  EXPECT_EQ(recorder->MetricValues("average_fps"), (Strings{"30", "60"}))
      << "a quit right after a pause reports nothing";
}

TEST_F(LaunchMetricsTest, MoneyAddedIsSummedAndAFailingServiceStaysOutOfTheWallet) {
  Launch();
  EXPECT_EQ(Metric("total_money"), 0);
  MoneyGlobalController::AddMoney(25, "coin");
  MoneyGlobalController::SpendMoney(10, "site");
  MoneyGlobalController::AddMoney(5, "coin");
  EXPECT_EQ(Metric("total_money"), 30) << "spending takes nothing off";

  int heardAfter = 0;
  // Subscribed after Launch has built the money handler, so an exception escaping that handler
  // could keep this listener from being called.
  auto later = MoneyGlobalController::OnMoneyAdded.Subscribe([&](int, std::string_view) { ++heardAfter; });
  recorder->failMetricsWith = "service down";
  EXPECT_NO_THROW(MoneyGlobalController::AddMoney(7, "coin"));
  EXPECT_EQ(heardAfter, 1) << "the wallet's other listeners still hear the coin";
  // The wallet holds 25 - 10 + 5 + 7 = 27, while the total earned leaves out the spending: 25 + 5
  // + 7 = 37.
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 27);
  EXPECT_EQ(Metric("total_money"), 37) << "stored even though the service failed";
  EXPECT_TRUE(log().Contains("failed to set \"total_money\": service down", LogLevel::Error));
  engine().Quit();  // the quit's own report fails the same way, and nothing escapes
}

}  // namespace
}  // namespace tw
