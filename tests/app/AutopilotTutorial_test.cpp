#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/RunSummary.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/Engine.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class AutopilotAsANewPlayer : public testing::BeachFixture {};

// From an empty data folder the autopilot plays as a new player: it follows the tutorial to its
// end (the watchtower, the first rescue, the bar, its coin, the upgrade at the station, every OK),
// then plays on and opens the next zone.
TEST_F(AutopilotAsANewPlayer, FifteenMinutesFinishTheTutorialAndOpenZoneOne) {
  LoadBeachAsNewPlayer();
  app::Autopilot pilot;
  auto sub = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  app::RunSummary summary(engine());
  StepSeconds(900);
  const auto json = nlohmann::json::parse(summary.Json(1));
  EXPECT_EQ(json["tutorial_stages"].get<int>(), 5);
  EXPECT_GT(json["tutorial_seconds"].get<double>(), 0);
  EXPECT_LT(json["tutorial_seconds"].get<double>(), 900);
  EXPECT_GE(json["zones_open"].get<int>(), 2);
  EXPECT_EQ(json["wallet"].get<int>(), json["money_earned"].get<int>() - json["money_spent"].get<int>() + 590)
      << "the starting money once, and nothing else beside the coins";
  EXPECT_EQ(engine().time().TimeScale(), 1.0f) << "no window left the game paused";
}

}  // namespace
}  // namespace tw
