#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/RunSummary.h"
#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingPopup.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/Engine.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class AutopilotBuilds : public testing::BeachFixture {
 protected:
  BuildingController* Nearest(const std::string& id) {
    for (auto& ref : BuildingGlobalController::Instance()->buildingControllersList)
      if (ref && ref->GetUniqueId() == id) return ref.Get();
    return nullptr;
  }
};

// With money for a site, the autopilot walks into it and stands still until it is paid, closes
// the introduction popup (which would pause the game), and goes back to its rounds.
TEST_F(AutopilotBuilds, WalksIntoAnAffordableSiteStandsUntilPaidAndClosesThePopup) {
  LoadBeach();
  app::Autopilot pilot;
  auto sub = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  Step(2);
  MoneyGlobalController::SetMoney(250);  // enough for the bar or the ice cream, not both
  const GameObject* lifeguard = scene().FindWithTag("Player");
  ASSERT_NE(lifeguard, nullptr);
  BuildingController* bar = Nearest("Bar_0");
  BuildingController* iceCream = Nearest("IceCream_0");
  ASSERT_TRUE(bar && iceCream);
  ASSERT_TRUE(
      StepUntil([&] { return bar->GetBuildingState().isBuilded || iceCream->GetBuildingState().isBuilded; }, 20));
  BuildingController* built = bar->GetBuildingState().isBuilded ? bar : iceCream;
  EXPECT_LT(Vec2::Distance(lifeguard->transform().Position().XZ(), built->transform().Position().XZ()), 3.0f)
      << "it stood in the site while it paid";
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 250 - built->GetBuildingState().moneyToBuild);
  StepSeconds(1);
  ASSERT_TRUE(StepUntil([&] { return !BuildingPopup::Instance()->IsOpen(); }, 5)) << "the autopilot tapped OK";
  StepSeconds(3);
  EXPECT_EQ(engine().time().TimeScale(), 1.0f) << "the game runs on";
}

// Buildings first: a site the wallet does not cover yet keeps the money from the shop, though a hero
// level would be affordable now.
TEST_F(AutopilotBuilds, ASiteTheWalletDoesNotCoverYetKeepsTheMoneyFromTheShop) {
  LoadBeach();
  // All of the first zone built but its dearest site (its fence is not to be bought before that).
  const auto& firstZone = BuildingGlobalController::Instance()->buildingsDoneToUnlockFence_1;
  BuildingController* dearest = nullptr;
  for (auto& ref : firstZone)
    if (!dearest || ref->GetBuildingState().moneyToBuild > dearest->GetBuildingState().moneyToBuild) dearest = ref.Get();
  ASSERT_NE(dearest, nullptr);
  for (auto& ref : firstZone)
    if (ref.Get() != dearest) ref->BuildBuilding();
  const int wallet = dearest->GetBuildingState().moneyToBuild - 10;
  ASSERT_GE(wallet, 100) << "enough for the first hero level";
  app::Autopilot pilot;
  auto sub = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  app::RunSummary summary(engine());
  MoneyGlobalController::SetMoney(wallet);
  StepSeconds(20);
  EXPECT_EQ(summary.GetCounts().heroLevelsBought, 0);
  EXPECT_EQ(summary.GetCounts().boostersBought, 0);
}

// Buildings first, then the shop: once every site is built the money goes to the hero ladder.
TEST_F(AutopilotBuilds, TheShopGetsTheMoneyOnceEverySiteIsBuilt) {
  LoadBeach();
  auto* registry = BuildingGlobalController::Instance();
  // Every site, fences too (each opens the next zone and shows its sites), built at once.
  for (int round = 0; round < 8; ++round) {
    for (auto& ref : registry->buildingControllersList)
      if (ref && ref->gameObject().ActiveInHierarchy() && !ref->GetBuildingState().isBuilded) ref->BuildBuilding();
    Step();
  }
  app::Autopilot pilot;
  auto sub = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  app::RunSummary summary(engine());
  MoneyGlobalController::SetMoney(3000);
  StepSeconds(240);
  const auto json = nlohmann::json::parse(summary.Json(1));
  EXPECT_GE(json["hero_levels_bought"].get<int>(), 2);
  EXPECT_EQ(engine().time().TimeScale(), 1.0f) << "the shop closed again";
}

// The whole loop: rescues pay for the first zone's sites and its fence within twenty minutes,
// the buildings pay income, and the summary says so.
TEST_F(AutopilotBuilds, TwentyMinutesOfTheAutopilotOpenZoneOne) {
  LoadBeach();
  app::Autopilot pilot;
  auto sub = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  app::RunSummary summary(engine());
  StepSeconds(1200);
  const auto json = nlohmann::json::parse(summary.Json(1));
  EXPECT_GE(json["zones_open"].get<int>(), 2);
  EXPECT_GE(json["sites_built"].get<int>(), 5) << "zone 0's four sites and its fence at least";
  EXPECT_GT(json["income_collected"].get<int>(), 0);
  EXPECT_GT(json["safety_score"].get<int>(), 0);
  EXPECT_EQ(json["wallet"].get<int>(), json["money_earned"].get<int>() - json["money_spent"].get<int>());
  EXPECT_EQ(engine().time().TimeScale(), 1.0f) << "no popup left the game paused";
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

class AutopilotSaves : public testing::BeachFixture {};

// The guidance names no fence, so with the first zone built and the wallet short of its fence the
// shop would seem free to take everything: the fence is the next site to save for.
TEST_F(AutopilotSaves, AFenceThatMayBeBoughtIsTheNextSiteToSaveFor) {
  LoadBeach();
  Step(2);
  BuildingGlobalController* registry = BuildingGlobalController::Instance();
  ASSERT_NE(registry, nullptr);
  for (auto& ref : registry->buildingsDoneToUnlockFence_1) ref->BuildBuilding();
  StepSeconds(1);
  ASSERT_TRUE(registry->IsFenceAviableToUnlock(1));
  MoneyGlobalController::SetMoney(50);
  const GameObject* lifeguard = scene().FindWithTag("Player");
  ASSERT_NE(lifeguard, nullptr);
  app::AutopilotBuilding building;
  int fenceLeft = -1;
  for (auto& ref : registry->buildingControllersList)
    if (ref && ref->GetUniqueId() == "Fence_1") fenceLeft = ref->GetBuildingState().MoneyLeft();
  ASSERT_GT(fenceLeft, 50);
  EXPECT_EQ(building.NextSiteMoneyLeft(*lifeguard), fenceLeft);
}

}  // namespace
}  // namespace tw
