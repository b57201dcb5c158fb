/*
 * Checks which writes the metric store keeps, refuses or clamps, and that a tutorial step goes out
 * once per name. The fixture puts the store and the dispatcher on one object. TutorialStep::Send
 * is static and takes neither of them, so its effect is read back from the dispatcher's counters
 * and from PlayerPrefs. Both tests are sequences: later checks count on what earlier lines wrote.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/Statistics.h"
#include "telemetry/TutorialStep.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

class StatisticsTest : public testing::GameTest {
 protected:
  void SetUp() override {
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("Telemetry");
      store = &o.AddComponent<Statistics>();
      analytics = &o.AddComponent<AnalyticsSystem>();
    });
  }
  Statistics* store = nullptr;
  AnalyticsSystem* analytics = nullptr;
};

TEST_F(StatisticsTest, EachWriteKeepsItsOwnRule) {
  ASSERT_EQ(Statistics::Instance(), store);
  EXPECT_EQ(store->GetIntMetric("total_money", -1), -1);

  // Zero must count as a stored value: if it were taken for a missing one, the 5 on the next call
  // would win.
  store->SetMetricOnce("total_money", 0);
  store->SetMetricOnce("total_money", 5);
  EXPECT_EQ(store->GetIntMetric("total_money", -1), 0) << "once only";

  store->SetMaxMetric("last_area", 3);
  store->SetMaxMetric("last_area", 2);
  EXPECT_EQ(store->GetIntMetric("last_area", 0), 3) << "a smaller value changes nothing";

  store->AddMetric("saved_drowning", 0);
  EXPECT_EQ(store->GetIntMetric("saved_drowning", -1), 0) << "a delta of 0 makes the metric";
  store->AddMetric("saved_drowning", 2);
  store->SetMetric("average_fps", 60);
  store->SetMetric("average_fps", 58);
  EXPECT_EQ(store->GetIntMetric("saved_drowning", 0), 2);
  EXPECT_EQ(store->GetIntMetric("average_fps", 0), 58);

  store->SetMetric("big", INT_MAX);
  store->AddMetric("big", 1);
  EXPECT_EQ(store->GetIntMetric("big", 0), INT_MAX) << "a sum stops at the limit instead of turning negative";
  store->SetMetric("big", INT_MIN + 1);
  // INT_MIN + 1 - 5 would pass the limit by 4, so the sum is held at INT_MIN.
  store->AddMetric("big", -5);
  EXPECT_EQ(store->GetIntMetric("big", 0), INT_MIN);

  // In the order each was first made.
  ASSERT_EQ(store->IntMetrics().size(), 5u);
  // Second writes keep a metric's place, so "big" is still at index 4, the last of five.
  EXPECT_EQ(store->IntMetrics()[0].first, "total_money");
  EXPECT_EQ(store->IntMetrics()[4].first, "big");

  DateTime day;
  EXPECT_FALSE(store->TryGetDateMetric("reg_day", day));
  store->SetMetricOnce("reg_day", DateTime(1000), DateTimeFormat::Date);
  store->SetMetricOnce("reg_day", DateTime(2000), DateTimeFormat::Date);
  store->SetMetric("last_day", DateTime(3000), DateTimeFormat::Date);
  store->SetMetric("last_day", DateTime(4000), DateTimeFormat::Date);
  ASSERT_TRUE(store->TryGetDateMetric("reg_day", day));
  EXPECT_EQ(day.Ticks(), 1000);
  ASSERT_TRUE(store->TryGetDateMetric("last_day", day));
  EXPECT_EQ(day.Ticks(), 4000);
}

TEST_F(StatisticsTest, ATutorialStepIsSentOncePerNameAndMarkedEvenWithoutADispatcher) {
  TutorialStep::Send("100", "captured_shark");
  TutorialStep::Send("100", "captured_shark");
  EXPECT_EQ(analytics->SentEventCount(), 1);
  EXPECT_TRUE(analytics->ParametersCache().empty()) << "the parameters are emptied after each event";
  // The number stays "100" and only the name differs, so the name alone decides what is a repeat.
  TutorialStep::Send("100", "another_name");
  EXPECT_EQ(analytics->SentEventCount(), 2) << "a new name with an old number is sent";

  scene().Destroy(*analytics);
  Step();
  ASSERT_EQ(AnalyticsSystem::Instance(), nullptr);
  // A name not used above, so the earlier sends cannot have left its mark.
  TutorialStep::Send("090", "money_shark");
  EXPECT_TRUE(PlayerPrefs::HasKey("TutorialStep_money_shark"));
}

}  // namespace
}  // namespace tw
