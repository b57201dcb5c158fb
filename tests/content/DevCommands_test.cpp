/*
 * Checks the developer commands that price, buy and cast by name, and the helpers that split and
 * check such names. Buying draws on the same wallet as the rest of the game.
 */
#include <gtest/gtest.h>

#include "content/DevCommands.h"
#include "core/MoneyGlobalController.h"
#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "platform/resources/Resources.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using DevCommandsTest = testing::GameTest;

TEST_F(DevCommandsTest, BuysAsTheShopWouldAndShowsNoPriceAtTheMaximum) {
  UpgradesScriptable upgrades;
  // A single level at 50 lets one purchase reach the maximum: a wallet of 80 drops to 30, and the
  // price then reads 0.
  upgrades.runMaxLevel = 1;
  upgrades.runMoneyPerLevel = 50;
  // Has to come before the first price query, which needs these numbers.
  Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, upgrades);
  EXPECT_EQ(content::DevPrice("run"), 50);
  EXPECT_FALSE(content::DevBuy("run")) << "the wallet is empty";
  MoneyGlobalController::SetMoney(80);
  EXPECT_TRUE(content::DevBuy("run"));
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 30);
  EXPECT_EQ(content::DevPrice("run"), 0) << "at the maximum";
  EXPECT_FALSE(content::DevBuy("run"));
  EXPECT_FALSE(content::DevCast("speed")) << "no booster in this scene";
  EXPECT_FALSE(content::DevBuy("hero")) << "no upgrade system in this scene";
}

TEST(DevCommandNames, ListsSplitOnCommasAndNamesAreChecked) {
  // Empty pieces are dropped, both between two commas and after the last one.
  EXPECT_EQ(content::SplitDevList("run,,swim,"), (std::vector<std::string>{"run", "swim"}));
  EXPECT_TRUE(content::SplitDevList("").empty());
  EXPECT_TRUE(content::IsDevBuyName("capacity"));
  EXPECT_FALSE(content::IsDevBuyName("speed"));
  EXPECT_TRUE(content::IsDevCastName("lifebuoy"));
  EXPECT_FALSE(content::IsDevCastName("run"));
}

}  // namespace
}  // namespace tw
