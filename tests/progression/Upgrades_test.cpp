/*
 * Drives the upgrade path from purchase to effect: money buys run, swim and capacity levels, the
 * levels turn into speeds and a carrying capacity, and the hero level sets levels, metrics and
 * outfit. Levels and player parameters are read through static functions, while prices, limits and
 * steps come from one settings object. That object is either provided before the scene is
 * assembled, left out, or loaded from a JSON file written into the data folder. Changes are
 * announced through events, and the tests check both the stored value and the announcement.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "lifeguard/AgentInWaterController.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"
#include "progression/CapacityText.h"
#include "progression/PlayerUpgradeObjectsController.h"
#include "progression/PlayerUpgradeSystem.h"
#include "rescue/DrownedStackController.h"
#include "telemetry/Statistics.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

// The three tracks have different limits, prices and steps, so a mix-up between them shows in the
// numbers. Buying everything costs 100 + 200 + 300 for run, 50 + 100 for swim and 200 for
// capacity, 950 in all. Expected values in the tests below are worked out by hand from these
// figures, so change them together.
UpgradesScriptable Settings() {
  UpgradesScriptable s;
  s.runMaxLevel = 3;
  s.runMoneyPerLevel = 100;
  s.runSpeedPerLevelCoef = 0.1f;
  s.swimMaxLevel = 2;
  s.swimMoneyPerLevel = 50;
  s.swimSpeedPerLevelCoef = 0.25f;
  s.capacityMaxLevel = 1;
  s.capacityMoneyPerLevel = 200;
  s.startCapacity = 3;
  return s;
}

using GameTestWithoutSettings = testing::GameTest;

// Puts the parameters, the metrics and the upgrade system on one object, with known settings
// behind them. A test that needs the settings absent has to use the bare fixture above, because
// this constructor provides them for each test.
class UpgradesTest : public testing::GameTest {
 protected:
  UpgradesTest() {
    // Must come before the scene is assembled: asset() dereferences the system's upgradesInfo,
    // which would be null if the settings could not be found.
    Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, Settings());
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("Lifeguard");
      parameters = &o.AddComponent<PlayerParametersContainer>();
      stats = &o.AddComponent<Statistics>();
      system = &o.AddComponent<PlayerUpgradeSystem>();
    });
  }
  // Dereferences without a check, relying on the constructor's Provide. The buy functions are
  // const, so a purchase changes the static level and the money, never this object.
  const UpgradesScriptable& asset() const { return *system->upgradesInfo; }

  PlayerParametersContainer* parameters = nullptr;
  Statistics* stats = nullptr;
  PlayerUpgradeSystem* system = nullptr;
};

// Each track: the n-th level costs n price steps, the level is written and announced once, and
// at the maximum nothing is spent.
TEST_F(UpgradesTest, EachLevelCostsItsStepTimesItsNumberAndTheMaximumIsRefusedWithoutSpending) {
  // One row per track lets the same checks run on all three. The buy function is a member and
  // needs the asset, whereas the level getter is static and is a plain function pointer. The event
  // is held by reference, so the subscription reaches the real one.
  struct Track {
    const char* name;
    bool (UpgradesScriptable::*buy)() const;
    int (*level)();
    StaticEvent<>& event;
    int step, max;
  };
  const Track tracks[] = {
      {"run", &UpgradesScriptable::TryUpgradeRunLevel, &UpgradesScriptable::RunCurrentLevel,
       UpgradesScriptable::OnRunUpgraded, 100, 3},
      {"swim", &UpgradesScriptable::TryUpgradeSwimLevel, &UpgradesScriptable::SwimCurrentLevel,
       UpgradesScriptable::OnSwimUpgraded, 50, 2},
      {"capacity", &UpgradesScriptable::TryUpgradeCapacityLevel, &UpgradesScriptable::CapacityCurrentLevel,
       UpgradesScriptable::OnCapacityUpgraded, 200, 1},
  };
  for (const Track& t : tracks) {
    SCOPED_TRACE(t.name);
    int raised = 0;
    // Declared after the counter, so it is destroyed first at the end of the pass and its handler
    // does not outlive what it refers to.
    Subscription sub = t.event.Subscribe([&] { ++raised; });
    // Refilled for each track so that price never causes a refusal here; the dearest track, run,
    // needs 600.
    MoneyGlobalController::SetMoney(10000);
    for (int n = 1; n <= t.max; ++n) {
      // Read anew on each pass because the price grows: run takes 100, 200 and 300, bringing 10000
      // down to 9400.
      const int before = MoneyGlobalController::CurrentMoney();
      ASSERT_TRUE((asset().*t.buy)());
      EXPECT_EQ(before - MoneyGlobalController::CurrentMoney(), n * t.step);
      EXPECT_EQ(t.level(), n);
      EXPECT_EQ(raised, n);
    }
    // Plenty is left at this point, 9400 for run against a would-be fourth step of 400, so the
    // refusal can only come from the level limit.
    const int atMax = MoneyGlobalController::CurrentMoney();
    EXPECT_FALSE((asset().*t.buy)());
    EXPECT_EQ(MoneyGlobalController::CurrentMoney(), atMax);
    EXPECT_EQ(t.level(), t.max);
    EXPECT_EQ(raised, t.max);
  }
}

// No frame is stepped between the two buys, so the second must already see the level and the money
// written by the first.
TEST_F(UpgradesTest, AShortWalletBuysNothingAndTwoBuysInOneFrameChargeEachLevelOnce) {
  // One short of the first price, to pin the boundary.
  MoneyGlobalController::SetMoney(99);
  EXPECT_EQ(asset().RunCurrentUpgradeCost(), 100);
  EXPECT_FALSE(asset().TryUpgradeRunLevel());
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 99);
  EXPECT_EQ(UpgradesScriptable::RunCurrentLevel(), 0);

  // 100 for level 1, then 200 for level 2; with 250 the second is refused and nothing else moves.
  MoneyGlobalController::SetMoney(250);
  // The first buy leaves 250 - 100 = 150, which would cover the level 1 price again but not the
  // 200 for level 2.
  EXPECT_TRUE(asset().TryUpgradeRunLevel());
  EXPECT_FALSE(asset().TryUpgradeRunLevel());
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 150);
  EXPECT_EQ(UpgradesScriptable::RunCurrentLevel(), 1);
}

// With one level on each track, run gives 12 * (1 + 0.1), swim 12 * (1 + 0.25) and capacity 3 + 1.
// Three purchases bring one speed event and one capacity event, so a listener cannot expect a
// speed event for each speed level bought.
TEST_F(UpgradesTest, LevelsBecomeSpeedsAndCapacity) {
  MoneyGlobalController::SetMoney(10000);
  int speedUpdates = 0, capacityUpdates = 0;
  Subscription s1 = PlayerParametersContainer::SpeedUpdated.Subscribe([&] { ++speedUpdates; });
  Subscription s2 = PlayerParametersContainer::CapacityUpdated.Subscribe([&] { ++capacityUpdates; });
  ASSERT_TRUE(asset().TryUpgradeRunLevel());
  ASSERT_TRUE(asset().TryUpgradeSwimLevel());
  ASSERT_TRUE(asset().TryUpgradeCapacityLevel());
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSpeed(), 12 * 1.1f);
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSwimSpeed(), 12 * 1.25f);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 4);
  EXPECT_EQ(asset().GetCurrentCapacity(), 4);
  EXPECT_EQ(speedUpdates, 1);
  EXPECT_EQ(capacityUpdates, 1);
}

TEST_F(UpgradesTest, TheHeroLevelSetsTheSwimAndCapacityLevelsAndTheMetrics) {
  // No hero level is -1, so the check below fails if the event is not raised.
  int announced = -1;
  Subscription sub = system->OnPlayerUpgrade.Subscribe([&](int level) { announced = level; });
  system->MakePlayerUpgrade(1, 1, 1);
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 1);
  EXPECT_EQ(UpgradesScriptable::CapacityCurrentLevel(), 1);
  EXPECT_EQ(UpgradesScriptable::SwimCurrentLevel(), 1);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 4);
  // The fallback of -1 tells a metric that was never written from one that holds 0, which matters
  // for the next check.
  EXPECT_EQ(stats->GetIntMetric("last_upgrade", -1), 1);
  EXPECT_EQ(stats->GetIntMetric("all_upgrades_done", -1), 0);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(system->HasUpgrades());

  // Level 9 is the top: the done metric turns to 1 and no upgrades remain.
  system->MakePlayerUpgrade(9, 6, 9);
  EXPECT_EQ(stats->GetIntMetric("all_upgrades_done", -1), 1);
  EXPECT_FALSE(system->HasUpgrades());

  // The hero level may go down, and the swim level follows it to 4. That is above the swimMaxLevel
  // of 2, so the limit that stops a purchase does not hold on this path.
  system->MakePlayerUpgrade(4, 2, 4);
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 4) << "lowered";
  EXPECT_EQ(stats->GetIntMetric("last_upgrade", -1), 9) << "the metric keeps the larger";
  EXPECT_EQ(UpgradesScriptable::SwimCurrentLevel(), 4);
}

TEST_F(GameTestWithoutSettings, WithoutTheUpgradeSettingsTheLevelsAreNeutral) {
  // Points loading at the test's own data folder, where no settings file has been written.
  Resources::Get().SetRoot(dataDir());
  PlayerUpgradeSystem* bare = nullptr;
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("Bare");
    o.AddComponent<PlayerParametersContainer>();
    bare = &o.AddComponent<PlayerUpgradeSystem>();
  });
  EXPECT_EQ(bare->upgradesInfo, nullptr);
  EXPECT_TRUE(log().Contains("UpgradesComponent", LogLevel::Error));
  // A stored level without settings has no step to multiply, so the speed stays at the base 12.
  // Capacity falls to 0, as the starting capacity is itself a setting.
  PlayerPrefs::SetInt(PersistentKeys::RunUpgradeLevel, 3);
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSpeed(), 12);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 0);
  bare->MakePlayerUpgrade(1, 1, 1);  // writes the levels all the same
  EXPECT_EQ(UpgradesScriptable::CapacityCurrentLevel(), 1);
}

// A speed step no game could use is brought into its range as the asset loads, with an error line
// naming the field; a step inside the range is kept exactly.
TEST_F(GameTestWithoutSettings, ASpeedStepBeyondItsRangeIsBroughtInAsTheAssetLoads) {
  Resources::Get().SetRoot(dataDir());
  // Each bad row has a single field out of range, one above and one below, so the other field also
  // shows that a good value is left alone.
  const struct {
    float swimStep, runStep;
    float swimKept, runKept;
    bool reported;
  } cases[] = {{1e30f, 0.1f, UpgradesScriptable::kMaxSpeedStepPerLevel, 0.1f, true},
               {0.08f, -3.0f, 0.08f, 0.0f, true},
               {0.08f, 0.1f, 0.08f, 0.1f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.swimStep);
    {
      // The inner block closes the stream, so the whole file is on disk before it is loaded. The
      // float 1e30 is written as 1e+30, which is still a valid JSON number.
      std::ofstream out(dataDir() / "UpgradesComponent.json");
      out << R"({"kind": "UpgradesScriptable", "runMaxLevel": 5, "runMoneyPerLevel": 10, "runSpeedPerLevelCoef": )"
          << c.runStep << R"(, "swimMaxLevel": 5, "swimMoneyPerLevel": 10, "swimSpeedPerLevelCoef": )" << c.swimStep
          << R"(, "capacityMaxLevel": 5, "capacityMoneyPerLevel": 10, "startCapacity": 2})";
    }
    Resources::Get().SetRoot(dataDir());  // forgets what it had loaded
    // Without this an error line from an earlier row would still be found in the last one, which
    // expects none.
    log().ClearCaptured();
    const auto upgrades = StaticScriptableGetter::UpgradesInfo();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_FLOAT_EQ(upgrades->swimSpeedPerLevelCoef, c.swimKept);
    EXPECT_FLOAT_EQ(upgrades->runSpeedPerLevelCoef, c.runKept);
    // The text is the shared ending of both field names, so it matches a report about either.
    EXPECT_EQ(log().Contains("SpeedPerLevelCoef", LogLevel::Error), c.reported);
  }
}

// The outfit by hero level, on land and in the sea.
class OutfitTest : public testing::GameTest {
 protected:
  // Builds nine pieces, each unlocked by the level equal to its type's value, with separate land
  // and sea objects. The frame stepped at the end means each test starts from an outfit that has
  // already run once.
  OutfitTest() {
    scene().Assemble([&] {
      lifeguard = &scene().CreateObject("Lifeguard");
      system = &lifeguard->AddComponent<PlayerUpgradeSystem>();
      speed = &lifeguard->AddComponent<SpeedParameter>();
      water = &lifeguard->AddComponent<AgentInWaterController>();
      water->_speedParameter = speed;
      outfit = &lifeguard->AddComponent<PlayerUpgradeObjectsController>();
      outfit->waterAgent = water;
      outfit->sunglasses = &scene().CreateObject("Sunglasses", lifeguard);
      // Starts at 1, so the piece of type n sits at index n - 1; Ground and Sea depend on this
      // order.
      for (int level = 1; level <= 9; ++level) {
        UpgradeVisibleObject piece;
        piece.levelToUnlock = level;
        piece.upgradeType = static_cast<PlayerVisaulUpgrades>(level);
        piece.groundObject = &scene().CreateObject("Ground", lifeguard);
        piece.waterObject = &scene().CreateObject("Water", lifeguard);
        outfit->upgradesList.push_back(piece);
      }
    });
    Step();
  }
  bool Ground(PlayerVisaulUpgrades t) const {
    return outfit->upgradesList[static_cast<int>(t) - 1].groundObject->ActiveSelf();
  }
  bool Sea(PlayerVisaulUpgrades t) const {
    return outfit->upgradesList[static_cast<int>(t) - 1].waterObject->ActiveSelf();
  }
  // The flag is set before the event is raised, so a handler that reads it sees the new state.
  void SetInWater(bool inWater) {
    speed->Water = inWater;
    AgentInWaterController::OnWaterStateChanged.Raise(inWater);
  }
  GameObject* lifeguard = nullptr;
  PlayerUpgradeSystem* system = nullptr;
  SpeedParameter* speed = nullptr;
  AgentInWaterController* water = nullptr;
  PlayerUpgradeObjectsController* outfit = nullptr;
};

// The lowest unlock level is 1, so at level 0 no piece qualifies in either form.
TEST_F(OutfitTest, HeroLevelZeroWearsOnlySunglasses) {
  for (const auto& piece : outfit->upgradesList) {
    EXPECT_FALSE(piece.groundObject->ActiveSelf());
    EXPECT_FALSE(piece.waterObject->ActiveSelf());
  }
  EXPECT_TRUE(outfit->sunglasses->ActiveSelf());
}

TEST_F(OutfitTest, PiecesFollowTheHeroLevelAndTheirFormFollowsTheWater) {
  using enum PlayerVisaulUpgrades;
  // No frame is stepped after a level or water change in this test, so the outfit has to react
  // within the call itself.
  system->MakePlayerUpgrade(5, 5, 5);
  EXPECT_EQ(outfit->PlayerUpgradesLevel(), 5);
  EXPECT_TRUE(Ground(RescueBouy));
  EXPECT_FALSE(Sea(RescueBouy)) << "on land the ring has its land form only";
  EXPECT_TRUE(Ground(Belt));
  EXPECT_TRUE(Sea(Belt));
  EXPECT_TRUE(Ground(Flippers));
  EXPECT_FALSE(Sea(Flippers));
  EXPECT_FALSE(Ground(Mask));
  EXPECT_TRUE(outfit->sunglasses->ActiveSelf());

  SetInWater(true);
  EXPECT_FALSE(Ground(RescueBouy));
  EXPECT_TRUE(Sea(RescueBouy));
  EXPECT_TRUE(Ground(Flippers)) << "flippers keep the land form in the sea too";
  EXPECT_TRUE(Sea(Flippers));

  // Raised while still in the water: the newly unlocked pieces must appear in their sea form
  // without another water event.
  system->MakePlayerUpgrade(9, 5, 9);
  EXPECT_FALSE(outfit->sunglasses->ActiveSelf()) << "the mask replaces the sunglasses";
  EXPECT_TRUE(Sea(Turbo));
  SetInWater(false);
  EXPECT_FALSE(Sea(Turbo));
  EXPECT_TRUE(Ground(Turbo));
}

// The places are matched by number, not by position, so the second pattern puts the maximum first.
// A lone brace is copied through, where std::format would reject the pattern.
TEST(CapacityTextFormat, FillsBothPlacesAndKeepsStrayBraces) {
  EXPECT_EQ(CapacityText::Format("{0}/{1}", 2, 5), "2/5");
  EXPECT_EQ(CapacityText::Format("{1} max, {0} {", 0, 3), "3 max, 0 {");
}

TEST_F(UpgradesTest, TheCapacityLabelShowsCarriedOverCapacityAndZeroAfterACapacityChange) {
  Label* label = nullptr;
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("CapacityLabel");
    label = &o.AddComponent<Label>();
    // CapacityText is handed no reference to the label; the two are tied by sharing an object.
    o.AddComponent<CapacityText>();
  });
  EXPECT_EQ(label->Text(), "0/3");
  // Raised by hand, with no swimmers carried, so the label takes its count from the event's
  // argument.
  DrownedStackController::OnDrownedCountChanged.Raise(2);
  EXPECT_EQ(label->Text(), "2/3");
  // The new capacity is 3 + 1 = 4. The count goes back to 0 although the last event said 2.
  UpgradesScriptable::UpgradeCapacityLevelFree();
  EXPECT_EQ(label->Text(), "0/4");
}

}  // namespace
}  // namespace tw
