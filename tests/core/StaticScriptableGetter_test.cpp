/*
 * Checks the typed lookup of settings assets by resource name, first against the assets in the
 * source tree and then against a folder without them. The resource root decides where the lookup
 * reads, so each test sets it before asking.
 */
#include <gtest/gtest.h>

#include "buildings/BuildingSettingsScriptable.h"
#include "core/StaticScriptableGetter.h"
#include "platform/resources/Resources.h"
#include "progression/BoosterSettingsScriptable.h"
#include "progression/UpgradesScriptable.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::GameTest;

class StaticScriptableGetterTest : public GameTest {};

TEST_F(StaticScriptableGetterTest, ShippedSettingsAssetReadsWithEveryTiming) {
  Resources::Get().SetRoot(TIDEWATCH_SOURCE_DIR "/assets/resources");
  auto settings = StaticScriptableGetter::Settings();
  ASSERT_NE(settings, nullptr);
  // A result that is not null is not enough: the load must also have logged no resource error.
  EXPECT_FALSE(log().Contains("Resource", LogLevel::Error));
  // Every timing is the designer's; none may be missing (a missing one would read 0).
  for (float v : {settings->DelayBeforeInteracting(), settings->DelayMoneyJob(), settings->MoneyMovingTime(),
                  settings->DelayBeforeMoneyBecomeCollectable(), settings->MoneyDroppingTime(),
                  settings->DelayBeforeMoneyDisappear(), settings->LifebuoyFlyingTime()})
    EXPECT_GT(v, 0.0f);
  EXPECT_GT(settings->MoneyPerJob(), 0);
}

TEST_F(StaticScriptableGetterTest, MissingAssetsAnswerNullAndNameTheResource) {
  // The test's own data folder holds no such assets, so both lookups fail and log an error.
  Resources::Get().SetRoot(dataDir());
  EXPECT_EQ(StaticScriptableGetter::BoostersInfo(), nullptr);
  EXPECT_EQ(StaticScriptableGetter::UpgradesInfo(), nullptr);
  EXPECT_TRUE(log().Contains("\"BoosterSettingsComponent\"", LogLevel::Error));
  EXPECT_TRUE(log().Contains("\"UpgradesComponent\"", LogLevel::Error));

  UpgradesScriptable upgrades;
  upgrades.startCapacity = 3;
  // An asset provided in memory is found although the same name failed just before, so a failed
  // lookup must not be remembered as the answer.
  Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, upgrades);
  ASSERT_NE(StaticScriptableGetter::UpgradesInfo(), nullptr);
  EXPECT_EQ(StaticScriptableGetter::UpgradesInfo()->startCapacity, 3);
}

}  // namespace
}  // namespace tw
