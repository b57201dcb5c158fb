/*
 * Follows an analytics event from the dispatcher to its services and on to the JSON Lines files
 * they write. Some tests build the game's whole telemetry and read the files back through Records
 * and OfType; others put a few components in a bare scene and check what a RecordingAnalytics
 * heard, or what one service wrote. Between them they cover failing services, date formats, the
 * project key, telemetry switched off and events sent by scene objects. What is built in a scene
 * lasts until Restart, so pointers into it must be fetched again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/BeachTelemetry.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/services/AnalyticsBackends.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/EventReportService.h"
#include "telemetry/IAnalyticsParameterProvider.h"
#include "telemetry/LocalNotificationSystem.h"
#include "telemetry/SceneOpenEventSender.h"
#include "telemetry/Statistics.h"
#include "telemetry/TutorialStepAction.h"
#include "telemetry/TutorialStepOnDisable.h"
#include "telemetry/UserAnalyticsService.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/RecordingAnalytics.h"

namespace tw {
namespace {

using Strings = std::vector<std::string>;
using testing::RecordingAnalytics;

// Adds one fixed parameter, so a test can tell by its place in the list whether providers come
// after the event's own parameters.
struct CommonParameters : Component, IAnalyticsParameterProvider {
  void FillParameters(AnalyticsParameters& parameters) override { parameters.push_back({"build", 7}); }
};

class AnalyticsDispatchTest : public testing::GameTest {
 protected:
  // The root is set before any test body runs, so it is in place when the telemetry is built.
  AnalyticsDispatchTest() { Resources::Get().SetRoot(std::string(TIDEWATCH_SOURCE_DIR) + "/assets/resources"); }

  // The JSON Lines records of a file of the data folder.
  std::vector<nlohmann::json> Records(const char* file) {
    // A file that does not exist gives an empty list, because the first getline fails. A line that
    // is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> out;
    // Read from outside the folder: its buffered lines first.
    DataFolder::Get().WriteAppended();
    std::ifstream in(dataDir() / file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Keeps the order of the file, so back() is the latest record of that type. Each record must
  // have a "type" key, since operator[] on a const json object may not be given a missing one.
  static std::vector<nlohmann::json> OfType(const std::vector<nlohmann::json>& records, const char* type) {
    std::vector<nlohmann::json> out;
    for (const auto& r : records)
      if (r["type"] == type) out.push_back(r);
    return out;
  }
  // The frame stepped after assembly lets work that waits for the first frame happen before the
  // test looks at the results.
  void BuildGameTelemetry(bool sending = true) {
    scene().Assemble([&] { content::BuildTelemetry(scene(), {sending}); });
    Step();
  }
};

// Services are the components of the dispatcher's object and its children, in hierarchy order;
// one that fails is logged and the next still hears the event, with the providers' parameters
// after the event's own.
TEST_F(AnalyticsDispatchTest, EveryServiceHearsEachEventInOrderEvenWhenOneBeforeItFails) {
  RecordingAnalytics *first = nullptr, *second = nullptr;
  AnalyticsSystem* analytics = nullptr;
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("Telemetry");
    first = &o.AddComponent<RecordingAnalytics>();
    o.AddComponent<CommonParameters>();
    // On a child object, so it comes after `first` in hierarchy order and is the one that must
    // survive the failure of the other.
    second = &scene().CreateObject("Child", &o).AddComponent<RecordingAnalytics>();
    analytics = &o.AddComponent<AnalyticsSystem>();
  });
  // A RecordingAnalytics implements both interfaces, so the same two components are counted once
  // as event services and once as metrics services.
  ASSERT_EQ(analytics->ServiceCount(), 2u);
  ASSERT_EQ(analytics->MetricsServiceCount(), 2u);
  first->failWith = "offline";
  // `first` throws before it stores anything, so its list stays empty, while `second` gets the
  // four parameters in call order and then build=7 from the provider.
  analytics->SendEvent("upgrade", {"upgrade_number", 2}, {"upgrade_name", std::string("Rope")},
                       {"current_area", std::string("area1")}, {"current_mins", 4});
  EXPECT_TRUE(first->events.empty());
  EXPECT_EQ(second->Described(),
            (Strings{"upgrade(upgrade_number=2,upgrade_name=Rope,current_area=area1,current_mins=4,build=7)"}));
  EXPECT_TRUE(log().Contains("Telemetry failed to send \"upgrade\": offline", LogLevel::Error));
  // The cache must be emptied even when a service threw, or the next event would carry the
  // upgrade's parameters too.
  EXPECT_TRUE(analytics->ParametersCache().empty());

  first->failWith.clear();
  analytics->SendEvent("beach_open");
  EXPECT_EQ(first->Described(), (Strings{"beach_open(build=7)"})) << "the failed event's parameters are gone";
  EXPECT_EQ(analytics->SentEventCount(), 2);
  // Three service calls succeeded, one for "upgrade" and two for "beach_open", yet the count is 2:
  // an event counts once, however many services took it.
  EXPECT_EQ(analytics->DeliveredEventCount(), 2);
}

// The event-reporting service takes events only; user properties reach the first service alone.
TEST_F(AnalyticsDispatchTest, MetricsReachTheUserServiceOnlyAndEventsBothFiles) {
  BuildGameTelemetry();
  AnalyticsSystem& analytics = *AnalyticsSystem::Instance();
  EXPECT_EQ(analytics.ServiceCount(), 2u);
  EXPECT_EQ(analytics.MetricsServiceCount(), 1u);
  // Goes in through the statistics store, which passes the metric on to the metrics service. The
  // int 1 arrives there as the text "1".
  Statistics::Instance()->AddMetric("shop_open", 1);
  analytics.SendEvent("level_started", {"level_number", 1}, {"level_name", std::string("area1")});

  const auto user = Records("analytics_user.jsonl");
  const auto events = Records("analytics_events.jsonl");
  EXPECT_TRUE(OfType(events, "user_property").empty());
  // Other user properties may be in the file as well, so any matching record will do, wherever it
  // stands.
  bool shopOpen = false;
  for (const auto& r : OfType(user, "user_property")) shopOpen |= r["name"] == "shop_open" && r["value"] == "1";
  EXPECT_TRUE(shopOpen);
  // Both services must write the event alike. The last record is taken because building the
  // telemetry may have sent events before it, and the check for an empty list has to come before
  // back().
  for (const auto* file : {&user, &events}) {
    const auto sent = OfType(*file, "event");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()["name"], "level_started");
    EXPECT_EQ(sent.back()["parameters"],
              nlohmann::json::parse(R"([{"name":"level_number","value":1},{"name":"level_name","value":"area1"}])"));
  }
  EXPECT_FALSE(log().Contains("[analytics:")) << "the services' own line per call is off";
}

TEST_F(AnalyticsDispatchTest, DateMetricsAreSentInTheirFormatsPattern) {
  // Month, day and the time fields are single digits and all different, so a missing leading zero
  // or two swapped fields would show in the text.
  const DateTime when(2026, 3, 4, 7, 8, 9, 0, DateTimeKind::Local);
  const struct {
    DateTimeFormat format;
    const char* text;
  } cases[] = {{DateTimeFormat::DateTime, "2026-03-04 07:08:09"},
               {DateTimeFormat::Date, "2026-03-04"},
               {DateTimeFormat::Time, "07:08:09"}};
  UserAnalyticsService* service = nullptr;
  scene().Assemble([&] { service = &scene().CreateObject("User").AddComponent<UserAnalyticsService>(); });
  for (const auto& c : cases) service->SetMetric("reg_day", when, c.format);
  // Records come back in call order, so record i belongs to cases[i]. The size is asserted first
  // to keep the index in bounds.
  const auto properties = OfType(Records("analytics_user.jsonl"), "user_property");
  ASSERT_EQ(properties.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(properties[i]["value"], cases[i].text);

  try {
    // The cast makes a value no enumerator has. The service must throw out_of_range with "format"
    // in its message; another exception type would not be caught here and would fail the test.
    service->SetMetric("reg_day", when, static_cast<DateTimeFormat>(3));
    ADD_FAILURE() << "a format outside the enumeration is refused";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("format"), std::string::npos) << e.what();
  }
}

// The project key is the installation's setting: the service gets it, and no log line and no
// file of the data folder ever holds it.
TEST_F(AnalyticsDispatchTest, TheProjectKeyNeverAppearsInTheLogOrAnyFile) {
  const std::string key = "tw-live-7c1e9f02a4b8";
  // Set ahead of the build, so the key is there when the telemetry starts.
  AnalyticsBackends::Get().SetProjectKey(UserAnalyticsService::kBackendName, key);
  BuildGameTelemetry();
  // These calls set the different writers going: events for the analytics files, money for the
  // statistics, loss of focus for the reminders, and the quit for the final save. The search below
  // then has all their output to go through.
  AnalyticsSystem::Instance()->SendEvent("step", {"step_num", std::string("085")},
                                         {"step_name", std::string("buy_booster")});
  MoneyGlobalController::AddMoney(5, "coin");
  engine().SendApplicationPause(true);
  engine().SendApplicationFocus(false);
  engine().Quit();

  EXPECT_EQ(AnalyticsBackends::Get().ProjectKey(UserAnalyticsService::kBackendName), key);
  EXPECT_TRUE(log().Contains("key set (<redacted>", LogLevel::Info)) << "the service was given a key";
  // Searched after the quit, so lines logged during shutdown are covered too.
  for (const auto& line : log().Captured()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    // Binary mode compares the bytes as they are on disk, without newline translation.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find(key), std::string::npos) << entry.path();
  }
  // Without a minimum, the loop above would also pass on an empty folder.
  EXPECT_GE(files, 3) << "the analytics files, the statistics and the notifications were all written";
}

// Off by the command line or by the player's preference: no service, nothing recorded, while the
// statistics are still kept.
TEST_F(AnalyticsDispatchTest, TelemetryOffSendsNothingButKeepsTheStatistics) {
  // Just one switch is off in each pass. The command-line case goes first because a stored
  // preference outlives Restart and would otherwise turn telemetry off in both.
  for (bool byPreference : {false, true}) {
    SCOPED_TRACE(byPreference ? "preference" : "--telemetry off");
    if (byPreference) PlayerPrefs::SetInt("TelemetryState", 0);
    BuildGameTelemetry(/*sending=*/byPreference);
    AnalyticsSystem& analytics = *AnalyticsSystem::Instance();
    // Taken as a baseline, so the check of +5 holds whatever total the earlier pass left in the
    // data folder.
    const int earned = Statistics::Instance()->GetIntMetric("total_money", 0);
    analytics.SendEvent("beach_open");
    MoneyGlobalController::AddMoney(5, "coin");
    EXPECT_EQ(analytics.ServiceCount(), 0u);
    // The event was sent, but with no service to take it nothing counts as delivered.
    EXPECT_EQ(analytics.DeliveredEventCount(), 0);
    EXPECT_EQ(Statistics::Instance()->GetIntMetric("total_money", 0), earned + 5);
    // The files must not even be created, not merely stay empty.
    EXPECT_FALSE(DataFolder::Get().Exists("analytics_user.jsonl"));
    EXPECT_FALSE(DataFolder::Get().Exists("analytics_events.jsonl"));
    EXPECT_TRUE(log().Contains("Telemetry is off", LogLevel::Info));
    Restart();
  }
}

TEST_F(AnalyticsDispatchTest, TheTelemetryObjectIsBuiltOnceAndDesignerStepsAndSceneEventsAreSent) {
  BuildGameTelemetry();
  // A second build of the same scene must leave the first one's components as they are, so each
  // count below stays 1.
  scene().Assemble([&] { content::BuildTelemetry(scene(), {}); });
  std::vector<Statistics*> stores;
  std::vector<AnalyticsSystem*> dispatchers;
  std::vector<LocalNotificationSystem*> reminders;
  scene().FindObjectsOfType(stores, true);
  scene().FindObjectsOfType(dispatchers, true);
  scene().FindObjectsOfType(reminders, true);
  EXPECT_EQ(stores.size(), 1u);
  EXPECT_EQ(dispatchers.size(), 1u);
  EXPECT_EQ(reminders.size(), 1u);

  // Scene pieces of the designer.
  RecordingAnalytics* recorder = nullptr;
  TutorialStepAction* action = nullptr;
  TutorialStepOnDisable* onDisable = nullptr;
  // Drops the scene built above. The pointers collected in the three lists are not to be used from
  // here on.
  Restart();
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("Telemetry");
    recorder = &o.AddComponent<RecordingAnalytics>();
    o.AddComponent<AnalyticsSystem>();
    scene().CreateObject("Open").AddComponent<SceneOpenEventSender>()._eventName = "beach_open";
    // Left without an event name, this sender must send nothing: the expected list has a single
    // scene event.
    scene().CreateObject("Nameless").AddComponent<SceneOpenEventSender>();
    action = &scene().CreateObject("Button").AddComponent<TutorialStepAction>();
    action->_stepNum = "045";
    action->_stepName = "hero_page";
    onDisable = &scene().CreateObject("Window").AddComponent<TutorialStepOnDisable>();
    onDisable->_stepNum = "047";
    onDisable->_stepName = "window_closed";
  });
  EXPECT_TRUE(recorder->events.empty()) << "sent at the first frame, not at creation";
  Step();
  action->Perform();
  // The second call must add nothing, so step 045 appears once in the expected list.
  action->Perform();
  // Deactivating the window is what sends its step, so it comes last, after the scene event of the
  // first frame and the button's step.
  onDisable->gameObject().SetActive(false);
  EXPECT_EQ(recorder->Described(), (Strings{"beach_open()", "step(step_num=045,step_name=hero_page)",
                                            "step(step_num=047,step_name=window_closed)"}));
}

}  // namespace
}  // namespace tw
