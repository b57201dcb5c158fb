#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/RunSummary.h"
#include "buildings/BuildingController.h"
#include "buildings/BuildingPopup.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "sharks/SharkAreasManager.h"
#include "sharks/SharkAttackArea.h"
#include "sharks/SharkTrapController.h"
#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

// The shipped beach with nobody drowning and the first zone's trap built: with nothing else to
// do the autopilot swims out to a caught shark, hauls it ashore and the summary counts it.
class AutopilotTraps : public testing::RescueFixture {};

TEST_F(AutopilotTraps, HaulsACaughtSharkAshoreAndTheSummaryCountsTheTrap) {
  LoadQuietBeach();
  app::RunSummary summary(engine());
  auto* areas = scene().FindObjectOfType<SharkAreasManager>();
  ASSERT_NE(areas, nullptr);
  SharkAttackArea* area = areas->sharkAttackAreas_0.front().Get();
  BuildingController* site = area->Building();
  SharkTrapController* trap = area->GetSharkTrapController();
  ASSERT_TRUE(site && trap);
  // Paid by standing in it, then the popup of the new kind closed.
  MoneyGlobalController::SetMoney(site->GetBuildingState().moneyToBuild);
  const Vec3 at = site->transform().Position();
  lifeguard->transform().SetPosition({at.x, lifeguard->transform().Position().y, at.z});
  ASSERT_TRUE(WaitUntil([&] { return area->isTrapBuilded; }, 20));
  if (BuildingPopup* popup = BuildingPopup::Instance(); popup && popup->IsOpen()) popup->closeButton->Click();
  lifeguard->transform().SetPosition({0, lifeguard->transform().Position().y, -8});
  trap->spawnChance = 1;

  app::Autopilot pilot;
  auto drive = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  ASSERT_TRUE(WaitUntil([&] { return summary.GetCounts().trapSharksAshore >= 1; }, 120));
  const auto json = nlohmann::json::parse(summary.Json(1));
  EXPECT_EQ(json["traps_built"].get<int>(), 1);
  EXPECT_GE(json["sharks_trapped"].get<int>(), 1);
  EXPECT_GE(json["trap_sharks_taken"].get<int>(), json["trap_sharks_ashore"].get<int>());
  EXPECT_GE(json["trap_sharks_ashore"].get<int>(), 1);
}

}  // namespace
}  // namespace tw
