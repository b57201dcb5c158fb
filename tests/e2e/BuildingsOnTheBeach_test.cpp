/*
 * Drives the real beach scene through its building sites and checks the sites' saved state, the
 * wallet, the map zones, the safety score and the statistics. The fixture moves the lifeguard by
 * setting its position, then steps frames until a condition holds or a time limit passes. Each
 * test calls Start first, and again after a Restart, because the lifeguard pointer and the site
 * references belong to the loaded scene. Tests that cross a restart therefore copy plain numbers
 * out beforehand and look the sites up again by id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingPopup.h"
#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/MapManager.h"
#include "buildings/SafetyManager.h"
#include "buildings/TimedBuildingComponent.h"
#include "core/MoneyGlobalController.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "population/NPCController.h"
#include "rescue/DrownedAgent.h"
#include "telemetry/Statistics.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

// The shipped beach played through its buildings: the lifeguard walks into sites and stands
// still while the wallet pays them, income comes and waits to be collected, a restart brings
// every site back, and the last site and the fence of the first zone open the next.
class BuildingsOnTheBeach : public testing::BeachFixture {
 protected:
  // The ASSERT leaves only this helper, not the test that called it. Anything that must be in
  // place when the beach loads, such as a save file or an advanced clock, has to be set up before
  // this call.
  void Start() {
    LoadBeach();
    Step(2);
    lifeguard = scene().FindWithTag("Player");
    ASSERT_NE(lifeguard, nullptr);
    Input::Get().SetPointer(false, {270, 300});
  }
  BuildingGlobalController& Registry() { return *BuildingGlobalController::Instance(); }
  // An unknown id marks the test as failed but still hands back the first site, so the caller gets
  // a valid reference and runs on. This needs at least one registered site.
  BuildingController& Site(const std::string& id) {
    for (auto& ref : Registry().buildingControllersList)
      if (ref && ref->GetUniqueId() == id) return *ref;
    ADD_FAILURE() << "no site " << id;
    return *Registry().buildingControllersList.front();
  }
  // Keeps the lifeguard's own height and takes only x and z from the target. The two physics steps
  // let the new position count before the caller goes on.
  void StandAt(Vec3 p) {
    lifeguard->transform().SetPosition({p.x, lifeguard->transform().Position().y, p.z});
    StepPhysics(2);
  }
  // Walks in, stands still until the site is paid (or `seconds` pass), then walks away.
  void PayInto(BuildingController& site, double seconds = 20) {
    StandAt(site.transform().Position());
    // The result is dropped on purpose: running out of time is no failure here, which lets a test
    // pay only part of a price with a small wallet or a short limit. Callers check the site's
    // state themselves.
    StepUntil([&] { return site.GetBuildingState().IsDone(); }, seconds);
    StandAt(Away());
    // These frames run before the popup is closed, since it may open only once the building has
    // appeared. Left open, it would keep the game paused for whatever the test does next.
    Step(30);
    ClosePopup();
  }
  // A new kind is introduced with the popup, which pauses the game: the player presses OK.
  void ClosePopup() {
    if (BuildingPopup* popup = BuildingPopup::Instance(); popup && popup->IsOpen()) popup->closeButton->Click();
  }
  // A spot for parking the lifeguard away from the sites, so that the wallet is not drained by one
  // while a test waits.
  Vec3 Away() const { return {0, 0, -60}; }
  // Finds the first active coin that a building produced, passing over money with another reason
  // and refs that are no longer set. Null when there is none.
  MoneyFlyingComponent* IncomeCoin() {
    for (auto& ref : MoneySceneSystem::Instance()->activeMoneyList)
      if (ref && ref->MoneyReason() == "building_produced") return ref.Get();
    return nullptr;
  }

  GameObject* lifeguard = nullptr;
};

TEST_F(BuildingsOnTheBeach, PaidInStepsTheBarEarnsOnItsCycleAndWaitsForItsCoin) {
  Start();
  BuildingController& bar = Site("Bar_0");
  const int price = bar.GetBuildingState().moneyToBuild;
  // Seven more than the price, so the 7 left at the end shows that exactly the price was taken.
  MoneyGlobalController::SetMoney(price + 7);
  int steps = 0;
  Subscription spent = MoneyGlobalController::OnMoneySpent.Subscribe([&](int amount, std::string_view reason) {
    if (reason == "buy_building" && amount > 0) ++steps;
  });
  StandAt(bar.transform().Position());
  // Long enough for some money to go in and short enough to catch the payment midway.
  StepSeconds(0.5);
  const int partly = bar.GetBuildingState().currentMoneyProgress;
  EXPECT_GT(partly, 0);
  EXPECT_LT(partly, price) << "paid in steps, not at once";
  StepUntil([&] { return bar.GetBuildingState().isBuilded; }, 20);
  ASSERT_TRUE(bar.GetBuildingState().isBuilded);
  EXPECT_GT(steps, 1);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 7);
  StandAt(Away());
  Step(30);  // it grows
  EXPECT_TRUE(DataFolder::Get().Exists("BuildingsList.json"));
  ASSERT_TRUE(BuildingPopup::Instance()->IsOpen()) << "the first bar is introduced";
  ClosePopup();

  // The income coin comes on the cycle and waits; no second one until it is picked up.
  BuildingMoneyProduce& income = *bar.MoneyProducer();
  int generated = 0;
  Subscription g = BuildingMoneyProduce::OnAnyMoneyGenerated.Subscribe([&] { ++generated; });
  ASSERT_TRUE(StepUntil([&] { return generated == 1; }, income.produceMoneyDelay + 1));
  StepSeconds(2);  // the coin lands and becomes collectable
  MoneyFlyingComponent* coin = IncomeCoin();
  ASSERT_NE(coin, nullptr);
  // Longer than a whole cycle with the coin still lying there, so a producer that ignored the
  // waiting coin would have raised the count to 2.
  StepSeconds(income.produceMoneyDelay + 2);
  EXPECT_EQ(generated, 1);
  // Read before walking to the coin, so the difference is the pickup alone.
  const int before = MoneyGlobalController::CurrentMoney();
  StandAt(coin->transform().Position());
  ASSERT_TRUE(StepUntil([&] { return !income.IsWaitingMoneyPickup(); }, 5));
  StepSeconds(1);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), before + income.SingleMoneyCost());
  StandAt(Away());
  ASSERT_TRUE(StepUntil([&] { return generated == 2; }, income.produceMoneyDelay + 1));
}

TEST_F(BuildingsOnTheBeach, ARestartRestoresEverySiteAndTheLastSiteAndFenceOpenZoneOne) {
  Start();
  MoneyGlobalController::SetMoney(50);
  PayInto(Site("Bar_0"), 3);  // part of it only
  // Copied as a number, because the site it came from does not outlive the restart below.
  const int barProgress = Site("Bar_0").GetBuildingState().currentMoneyProgress;
  ASSERT_GT(barProgress, 0);
  MoneyGlobalController::SetMoney(10000);
  PayInto(Site("IceCream_0"));
  ASSERT_TRUE(Site("IceCream_0").GetBuildingState().isBuilded);
  StepSeconds(1);

  Restart();
  Start();
  EXPECT_EQ(Site("Bar_0").GetBuildingState().currentMoneyProgress, barProgress);
  EXPECT_TRUE(Site("IceCream_0").GetBuildingState().isBuilded);
  EXPECT_TRUE(Site("IceCream_0").doneBuilding->ActiveSelf());
  for (auto& ref : Registry().buildingControllersList) {
    const BuildingState& s = ref->GetBuildingState();
    if (ref->GetUniqueId() != "Bar_0" && ref->GetUniqueId() != "IceCream_0") {
      EXPECT_EQ(s.currentMoneyProgress, 0) << ref->GetUniqueId();
      EXPECT_FALSE(s.IsDone()) << ref->GetUniqueId();
    }
  }

  // Every other site of zone 0, then its fence.
  MapManager& map = *MapManager::Instance();
  const size_t openWaterBefore = map.OpenWaterAreasList().size();
  // No money is set after the restart, so these sites and the fence are paid from what the wallet
  // holds once the beach is loaded again.
  for (auto& ref : Registry().buildingsDoneToUnlockFence_1) PayInto(*ref);
  ASSERT_TRUE(Registry().IsFenceAviableToUnlock(1));
  // Paying the sites only makes the fence available; the zone itself opens when the fence is paid.
  EXPECT_EQ(map.LastOpenZone(), 0);
  PayInto(Site("Fence_1"));
  EXPECT_TRUE(Site("Fence_1").GetBuildingState().isBuilded);
  EXPECT_EQ(map.LastOpenZone(), 1);
  EXPECT_GT(map.OpenWaterAreasList().size(), openWaterBefore);
  // A longer list does not say which water was added, so the area's group index is checked too.
  const bool zoneOneOpen = std::any_of(map.OpenWaterAreasList().begin(), map.OpenWaterAreasList().end(),
                                       [](const Ref<MapArea>& a) { return a && a->AreaGroupIndex() == 1; });
  EXPECT_TRUE(zoneOneOpen) << "zone 1's water joins the swimmers' destinations";
  for (auto& ref : Registry().buildingsDoneToUnlockFence_2) EXPECT_TRUE(ref->gameObject().ActiveSelf());
}

TEST_F(BuildingsOnTheBeach, ATimedConstructionFinishesWhileTheGameIsClosed) {
  Start();
  BuildingController& showers = Site("Showers_0");
  ASSERT_NE(showers.TimedBuilding(), nullptr);
  MoneyGlobalController::SetMoney(10000);
  PayInto(showers);
  // Paid but not yet built: for a timed site, the payment only starts the construction.
  ASSERT_TRUE(showers.GetBuildingState().IsBuildingStarted());
  EXPECT_FALSE(showers.GetBuildingState().isBuilded);
  const int seconds = showers.TimedBuilding()->_buildingTime;

  Restart();
  // The clock moves after the restart and before the beach loads, so the whole building time
  // passes with no scene running. The five extra seconds keep the check off the exact boundary.
  Clock::Get().Advance(TimeSpan::FromSeconds(seconds + 5));
  Start();
  StepSeconds(1);
  EXPECT_TRUE(Site("Showers_0").GetBuildingState().isBuilded);
  EXPECT_TRUE(Site("Showers_0").doneBuilding->ActiveSelf());
}

// The safety rating hears the rescue and the holiday-makers, and the buildings and zones report
// to the statistics store.
TEST_F(BuildingsOnTheBeach, SafetyHearsRescuesAndDrowningsAndTheStatisticsHearTheBuildings) {
  Start();
  SafetyManager& safety = *SafetyManager::Instance();
  const int start = safety.CurrentSafetyScore;
  // The events are raised directly, without a real rescue. Passing false adds 2 and true adds 1,
  // and one drowning takes 3 away, so the score goes start, start + 2, start + 3 and back to
  // start.
  DrownedAgent::OnAnyNPCSavedOnBeach.Raise(false);
  EXPECT_EQ(safety.CurrentSafetyScore, start + 2);
  DrownedAgent::OnAnyNPCSavedOnBeach.Raise(true);
  EXPECT_EQ(safety.CurrentSafetyScore, start + 3);
  NPCController::OnAnyNPCStateChanged.Raise(nullptr, NPCState::Drowned);
  EXPECT_EQ(safety.CurrentSafetyScore, start);

  MoneyGlobalController::SetMoney(10000);
  const int beforeTower = safety.CurrentSafetyScore;
  PayInto(Site("Watchtowers_0"));
  StepSeconds(1);
  const int towerSafety = BuildingSettingsScriptable::Current().GetSafetyValue(BuildingType::Watchtowers);
  EXPECT_EQ(safety.CurrentSafetyScore, beforeTower + towerSafety) << "the watchtower added its safety points";
  for (auto& ref : Registry().buildingsDoneToUnlockFence_1) PayInto(*ref);
  PayInto(Site("Fence_1"));
  StepSeconds(1);
  Statistics& statistics = *Statistics::Instance();
  EXPECT_EQ(statistics.GetIntMetric("total_building", 0), 5) << "the showers are still being built";
  const int beforeShowers = safety.CurrentSafetyScore;
  // The construction follows the clock, so moving it on by the building time replaces waiting
  // through it in frames. The steps after it let the site notice and report.
  Clock::Get().Advance(TimeSpan::FromSeconds(Site("Showers_0").TimedBuilding()->_buildingTime));
  StepSeconds(2);
  EXPECT_EQ(statistics.GetIntMetric("total_building", 0), 6);
  // The statistic counts areas from one: with the first fence built, the map's last open zone is 1
  // and the value stored is 2.
  EXPECT_EQ(statistics.GetIntMetric("last_area", 0), 2);
  // The default of -1 tells a stored 0 from a value that was never written.
  EXPECT_EQ(statistics.GetIntMetric("all_building_done", -1), 0);
  const int showersSafety = BuildingSettingsScriptable::Current().GetSafetyValue(BuildingType::Showers);
  EXPECT_EQ(safety.CurrentSafetyScore, beforeShowers + showersSafety) << "the showers added theirs once built";
}

// A file another program wrote in the saved format, with the beach's own ids, in an order of its
// own: every site comes back from it, and the game writes it back byte for byte.
TEST_F(BuildingsOnTheBeach, ASaveFileFromAnotherProgramRestoresTheBeachAndIsWrittenBackTheSame) {
  // The table mixes the states a site can be in: three are fully paid and built, Bar_0 has 120 of
  // its 200, and the rest have nothing paid.
  struct Saved {
    const char* id;
    int price, paid;
    bool built;
  } saved[] = {{"Showers_0", 80, 80, true},        {"Bar_0", 200, 120, false},      {"IceCream_0", 140, 0, false},
               {"Watchtowers_0", 120, 0, false},   {"Fence_1", 150, 0, false},      {"Dock_0", 300, 300, true},
               {"Restaurant_1", 320, 0, false},    {"Soda_1", 130, 0, false},       {"Volleyball_1", 160, 0, false},
               {"Sunbeds_1", 110, 0, false},       {"Buoys_1", 90, 0, false},       {"Fence_2", 450, 0, false},
               {"Playground_2", 180, 0, false},    {"Toilet_2", 70, 0, false},      {"DressingRoom_2", 90, 0, false},
               {"PredatorsNets_2", 350, 0, false}, {"Waterslide_2", 450, 0, false}, {"Breakwater_2", 400, 0, false},
               {"Fence_3", 300, 0, false},         {"SharkTrap_0", 350, 350, true}, {"SharkTrap_1", 350, 0, false},
               {"Buoys_0", 90, 0, false}};
  // Written out by hand because the last check compares bytes: field order, spacing and number
  // format must match what the game writes.
  std::string file = R"({"buildingsStateList":[)";
  for (const Saved& s : saved) {
    // The text ends in '[' before the first entry and in '}' after each one, so a comma goes only
    // between entries.
    if (file.back() == '}') file += ',';
    file += std::string(R"({"uniqueID":")") + s.id + R"(","moneyToBuild":)" + std::to_string(s.price) +
            R"(,"currentMoneyProgress":)" + std::to_string(s.paid) + R"(,"isBuilded":)" + (s.built ? "true" : "false") +
            R"(,"buildingType":0,"buildingStartedTime":0})";
  }
  file += "]}";
  // Has to be on disk before Start, since the sites take their state from it when the beach loads.
  ASSERT_TRUE(DataFolder::Get().WriteText("BuildingsList.json", file));
  Start();
  ASSERT_EQ(Registry().buildingControllersList.size(), std::size(saved)) << "one saved state per site of the beach";
  for (const Saved& s : saved) {
    SCOPED_TRACE(s.id);
    const BuildingState& state = Site(s.id).GetBuildingState();
    EXPECT_EQ(state.moneyToBuild, s.price);
    EXPECT_EQ(state.currentMoneyProgress, s.paid);
    EXPECT_EQ(state.isBuilded, s.built);
    EXPECT_EQ(Site(s.id).doneBuilding->ActiveSelf(), s.built);
  }
  // A site whose id was not matched to a saved state would show up here as an extra entry.
  EXPECT_EQ(Registry().listHolder.buildingsStateList.size(), std::size(saved)) << "no state added";
  Registry().SaveBuildings();
  std::string written;
  ASSERT_TRUE(DataFolder::Get().ReadText("BuildingsList.json", written));
  // Equality also covers the order: the states must stay in the file's sequence, with Showers_0
  // first, whatever order the scene registers its sites in.
  EXPECT_EQ(written, file);
}

}  // namespace
}  // namespace tw
