// The shipped beach played with its telemetry: a rescue, a building paid, a zone opened and an
// upgrade bought produce the catalogue's events with their parameters in order in the events
// file, the statistics follow, "Statistics.json" is written when the game pauses and comes back
// at the next start, and leaving the game schedules the reminders that a return cancels.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingPopup.h"
#include "buildings/MapManager.h"
#include "buildings/TimedBuildingComponent.h"
#include "content/Content.h"
#include "content/DevCommands.h"
#include "core/MoneyGlobalController.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "platform/clock/Clock.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "rescue/DrownedStackController.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/LocalNotificationSystem.h"
#include "telemetry/Statistics.h"
#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

using Strings = std::vector<std::string>;

// Plays the beach through rescues, payments and purchases, then checks what the telemetry left
// behind in its files, its in-memory metrics and the scheduled notifications. The helpers work in
// two groups: one turns the recorded lines into comparable strings, the other steers or places the
// lifeguard to cause the events. The record files accumulate over a test, so comparisons cover the
// whole history or a slice from a remembered count. Minute counts are sampled when an event
// happens, because the expected strings must carry the same value as the event.
class TelemetryOnTheBeach : public testing::RescueFixture {
 protected:
  // Reads the whole file anew on each call, one JSON object per line. A file that cannot be opened
  // yields an empty list, while a malformed line makes the parser throw.
  std::vector<nlohmann::json> Records(const char* file) {
    std::vector<nlohmann::json> out;
    // Read from outside the folder: its buffered lines first.
    DataFolder::Get().WriteAppended();
    std::ifstream in(dataDir() / file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // "name(p1=v1,...)" for every event in the events file, in order.
  Strings Events() {
    Strings out;
    for (const auto& r : Records("analytics_events.jsonl")) {
      if (r["type"] != "event") continue;
      std::string s = r["name"].get<std::string>() + "(";
      bool first = true;
      for (const auto& p : r["parameters"]) {
        if (!first) s += ",";
        first = false;
        // Strings are written bare and other values as JSON, so a number 1 and a string "1" look
        // alike here. An event without parameters becomes "beach_open()".
        s += p["name"].get<std::string>() + "=" +
             (p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump());
      }
      out.push_back(s + ")");
    }
    return out;
  }
  // The last value each user property was set to.
  std::map<std::string, std::string> UserProperties() {
    std::map<std::string, std::string> out;
    // Records are visited in file order, so a later value overwrites an earlier one for the same
    // name.
    for (const auto& r : Records("analytics_user.jsonl"))
      if (r["type"] == "user_property") out[r["name"]] = r["value"];
    return out;
  }
  static int Mins() { return Statistics::Instance()->GetIntMetric("mins_in_game", 0); }

  // Drives one swimmer from drowning to collected coins. A failed ASSERT leaves only this helper,
  // not the calling test, which therefore checks the earnings itself afterwards.
  void Rescue() {
    NPCController* swimmer = WaitForSwimmer();
    ASSERT_NE(swimmer, nullptr);
    auto* agent = swimmer->gameObject().GetComponent<DrownedAgent>();
    int saved = 0;
    auto sub = agent->SavedOnBeach.Subscribe([&](bool) {
      ++saved;
      // Sampled inside the callback, because the minute count may move on while the coins are
      // being collected.
      minsAtRescue = Mins();
    });
    swimmer->StartDrowning(NPCController::DrowingSource::Default);
    Step();
    const int before = DrownedStackController::Count();
    ASSERT_TRUE(SteerUntil([&] { return swimmer->transform().Position(); },
                           [&] { return DrownedStackController::Count() > before; }, 40));
    ASSERT_TRUE(SteerUntil(
        [&] {
          // The target stays 10 units ahead of the lifeguard toward lower z, so it is never
          // reached; the swim ends when the chain is empty.
          const Vec3 p = lifeguard->transform().Position();
          return Vec3(p.x, p.y, p.z - 10);
        },
        [&] { return DrownedStackController::Count() == 0; }, 60));
    LetGo();
    ASSERT_TRUE(WaitUntil([&] { return saved == 1; }, 8));
    // Its coins.
    MoneySceneSystem* money = MoneySceneSystem::Instance();
    // The limit of 1200 passes keeps an unreachable coin from hanging the test.
    for (int i = 0; i < 20 * 60 && !money->activeMoneyList.empty(); ++i) {
      MoneyFlyingComponent* lying = nullptr;
      // Coins still in motion are skipped, and the choice is made afresh each pass because
      // collected ones drop out of the list.
      for (const auto& ref : money->activeMoneyList)
        if (ref && !ref->isMoving()) lying = ref.Get();
      if (lying) {
        SteerToward(lying->transform().Position());
      } else {
        // With no coin at rest the frames must still advance, or those in motion would never land.
        Step();
      }
    }
    LetGo();
  }

  BuildingGlobalController& Registry() { return *BuildingGlobalController::Instance(); }
  // Returns a reference, so an unknown id records a failure and falls back to the first site
  // rather than to null. The list must not be empty.
  BuildingController& Site(const std::string& id) {
    for (auto& ref : Registry().buildingControllersList)
      if (ref && ref->GetUniqueId() == id) return *ref;
    ADD_FAILURE() << "no site " << id;
    return *Registry().buildingControllersList.front();
  }
  // Only x and z are taken from p; the lifeguard keeps its own height. The physics steps let the
  // site notice the new position.
  void StandAt(Vec3 p) {
    lifeguard->transform().SetPosition({p.x, lifeguard->transform().Position().y, p.z});
    StepPhysics(2);
  }
  // Waits for IsDone rather than isBuilded, since a timed building can be paid for and still be
  // under construction. The wait's result is not checked here.
  void PayInto(BuildingController& site) {
    StandAt(site.transform().Position());
    StepUntil([&] { return site.GetBuildingState().IsDone(); }, 20);
    // Stepping away ends the stay in the site, and the frames give an introduction popup time to
    // open before it is closed.
    StandAt({0, 0, -60});
    Step(30);
    if (BuildingPopup* popup = BuildingPopup::Instance(); popup && popup->IsOpen()) popup->closeButton->Click();
  }

  // Stays -1 if no rescue was reported, which then shows up in the expected event string.
  int minsAtRescue = -1;
};

TEST_F(TelemetryOnTheBeach, PlayReportsTheCatalogueSavesTheStatisticsAndSchedulesRemindersOnLeaving) {
  LoadQuietBeach();
  int earned = 0;
  // Sums the amounts as they are added, because the wallet itself is overwritten by SetMoney and
  // drained by the sites.
  auto added = MoneyGlobalController::OnMoneyAdded.Subscribe([&](int amount, std::string_view) { earned += amount; });
  EXPECT_EQ(Events(), (Strings{"step(step_num=010,step_name=app_run)", "level_started(level_number=1,level_name=area1)",
                               "beach_open()"}))
      << "the first launch";

  Rescue();
  ASSERT_GT(earned, 0) << "the rescued swimmer's coins reached the wallet";

  // Every site of the first zone, then its fence: the zone is complete and the next one opens.
  MoneyGlobalController::SetMoney(100000);
  for (auto& ref : Registry().buildingsDoneToUnlockFence_1) PayInto(*ref);
  PayInto(Site("Fence_1"));
  // Zones count from 0 here but from 1 in the events: zone 1 is reported as level 2, area2.
  ASSERT_EQ(MapManager::Instance()->LastOpenZone(), 1);
  // Read directly before the purchase with no frame in between, so it equals the minute count in
  // the upgrade event.
  const int minsAtUpgrade = Mins();
  ASSERT_TRUE(content::DevBuy("hero"));

  const std::string rescueMins = std::to_string(minsAtRescue), upgradeMins = std::to_string(minsAtUpgrade);
  EXPECT_EQ(Events(),
            (Strings{"step(step_num=010,step_name=app_run)", "level_started(level_number=1,level_name=area1)",
                     "beach_open()", "mob_saved(current_area=area1,current_mins=" + rescueMins + ")",
                     "level(level_number=1,level_name=area1)", "level_started(level_number=2,level_name=area2)",
                     "upgrade(upgrade_number=1,upgrade_name=Rescue buoy,current_area=area2,current_mins=" +
                         upgradeMins + ")"}));
  // Three events at launch, one for the rescue, two for the zone change and one for the upgrade: 3
  // + 1 + 2 + 1 = 7.
  EXPECT_EQ(AnalyticsSystem::Instance()->DeliveredEventCount(), 7);

  Statistics& stats = *Statistics::Instance();
  int built = 0;
  // Counted from the registry, so the timed building still under construction is left out.
  for (auto& ref : Registry().buildingControllersList) built += ref->GetBuildingState().isBuilded ? 1 : 0;
  const std::map<std::string, int> expected = {
      {"session_count", 1},      {"days_in_game", 1}, {"saved_drowning", 1}, {"total_money", earned},
      {"total_building", built}, {"last_area", 2},    {"last_upgrade", 1},   {"all_upgrades_done", 0}};
  const auto properties = UserProperties();
  for (const auto& [name, value] : expected) {
    // The default of -1 differs from each expected value, so a missing metric cannot pass as a
    // zero.
    EXPECT_EQ(stats.GetIntMetric(name, -1), value) << name;
    ASSERT_TRUE(properties.count(name)) << name << " was mirrored";
    EXPECT_EQ(properties.at(name), std::to_string(value)) << name;
  }

  // The player leaves: the statistics are saved, the reminders scheduled.
  engine().SendApplicationPause(true);
  std::string text;
  ASSERT_TRUE(DataFolder::Get().ReadText("Statistics.json", text));
  const auto saved = nlohmann::json::parse(text);
  // Read before the focus is lost, so the pause alone must have written the file. Entries are
  // compared by position, which also fixes their order.
  ASSERT_EQ(saved["IntMetrics"].size(), stats.IntMetrics().size());
  for (size_t i = 0; i < stats.IntMetrics().size(); ++i) {
    EXPECT_EQ(saved["IntMetrics"][i]["Name"], stats.IntMetrics()[i].first);
    EXPECT_EQ(saved["IntMetrics"][i]["Value"], stats.IntMetrics()[i].second);
  }
  engine().SendApplicationFocus(false);
  // The cast to a reference throws if another notification service is installed.
  auto& device = dynamic_cast<DesktopNotificationService&>(INotificationService::Get());
  // The first zone's timed building is still being built.
  const TimedBuildingComponent* tower = nullptr;
  for (auto& ref : Registry().buildingsDoneToUnlockFence_1)
    if (ref->TimedBuilding() && !ref->GetBuildingState().isBuilded) tower = ref->TimedBuilding();
  ASSERT_NE(tower, nullptr);
  ASSERT_GT(tower->TimeLeft(), 0);
  Strings titles;
  // Joining title and number lets one comparison cover the wording, the numbering and the order.
  for (const auto& n : device.Scheduled()) titles.push_back(n.title + " #" + std::to_string(n.options.number));
  EXPECT_EQ(titles, (Strings{"Construction finished #1", "The beach is busy #2", "Train your lifeguard #3",
                             "Train your lifeguard #4", "New shore ahead #5", "We miss you #6"}));
  // The times match exactly only if no frame is stepped between losing focus and this check, since
  // the time left is read again here.
  EXPECT_EQ(device.Scheduled().front().fireTime, Clock::Get().Now().AddSeconds(tower->TimeLeft()));
  // Counted from the calendar day, not from the moment of leaving: 18 hours into tomorrow.
  EXPECT_EQ(device.Scheduled()[1].fireTime, Clock::Get().Today().AddDays(1).AddHours(18));

  // Back in the game: every reminder is cancelled.
  engine().SendApplicationFocus(true);
  engine().SendApplicationPause(false);
  EXPECT_TRUE(device.Scheduled().empty());
  EXPECT_EQ(Records("notifications.jsonl").back()["type"], "cancel_all");

  // The next start reads the same values back; only the launch's own metric moves on.
  std::map<std::string, int> before;
  // Copied out before quitting, because stats refers to the store of the game about to end.
  for (const auto& [name, value] : stats.IntMetrics()) before[name] = value;
  // The events file outlives the restart, so this count marks where the next launch's events
  // begin.
  const size_t eventsBefore = Events().size();
  engine().Quit();
  Restart();
  LoadQuietBeach();
  std::map<std::string, int> after;
  for (const auto& [name, value] : Statistics::Instance()->IntMetrics()) after[name] = value;
  // Whole maps are compared, so a metric lost, added or changed by the restart fails as well.
  before["session_count"] += 1;
  EXPECT_EQ(after, before);
  DateTime regDay;
  ASSERT_TRUE(Statistics::Instance()->TryGetDateMetric("reg_day", regDay));
  EXPECT_EQ(regDay, Clock::Get().Today());
  const Strings events = Events();
  EXPECT_EQ(Strings(events.begin() + static_cast<long>(eventsBefore), events.end()), (Strings{"beach_open()"}))
      << "neither the first run nor the first zone is reported again";
}

// A reload of the beach (the restart button's way) keeps the one telemetry object, and the store
// does not read its older file over the newer values it holds.
TEST_F(TelemetryOnTheBeach, AReloadKeepsOneTelemetryObjectAndItsNewerValues) {
  LoadBeach();
  Step(2);
  Statistics* store = Statistics::Instance();
  AnalyticsSystem* analytics = AnalyticsSystem::Instance();
  LocalNotificationSystem* reminders = LocalNotificationSystem::Instance();
  ASSERT_NE(store, nullptr);
  engine().SendApplicationPause(true);  // the file now holds the older values
  engine().SendApplicationPause(false);
  // Changed after the save, so it exists only in memory; reading the file again during the reload
  // would lose it.
  store->AddMetric("game_restart", 1);
  const int sessions = store->GetIntMetric("session_count", 0);
  const int delivered = analytics->DeliveredEventCount();

  engine().scenes().LoadScene(content::kGameSceneIndex);
  Step(3);
  std::vector<Statistics*> stores;
  std::vector<AnalyticsSystem*> dispatchers;
  std::vector<LocalNotificationSystem*> systems;
  // Inactive objects are included, so a duplicate that was merely switched off would still be
  // counted.
  scene().FindObjectsOfType(stores, true);
  scene().FindObjectsOfType(dispatchers, true);
  scene().FindObjectsOfType(systems, true);
  EXPECT_EQ(stores.size(), 1u);
  EXPECT_EQ(dispatchers.size(), 1u);
  EXPECT_EQ(systems.size(), 1u);
  // Comparing addresses shows that the same objects survived, not that equal ones replaced them.
  EXPECT_EQ(Statistics::Instance(), store);
  EXPECT_EQ(AnalyticsSystem::Instance(), analytics);
  EXPECT_EQ(LocalNotificationSystem::Instance(), reminders);
  EXPECT_EQ(store->GetIntMetric("game_restart", 0), 1) << "not read back from the older file";
  EXPECT_EQ(store->GetIntMetric("session_count", 0), sessions) << "a reload is no launch";
  EXPECT_EQ(AnalyticsSystem::Instance()->DeliveredEventCount(), delivered + 1) << "only the scene's own beach_open";

  // The money handler listens again after the reload, once.
  const int total = store->GetIntMetric("total_money", 0);
  // The amount reveals the number of listeners: none would add 0, one adds 3, two would add 6.
  MoneyGlobalController::AddMoney(3, "coin");
  EXPECT_EQ(store->GetIntMetric("total_money", 0), total + 3);
}

}  // namespace
}  // namespace tw
