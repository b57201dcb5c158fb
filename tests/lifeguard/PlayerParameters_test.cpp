#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "progression/UpgradesScriptable.h"
#include "tests/lifeguard/LifeguardFixture.h"

namespace tw::testing {
namespace {

class PlayerParametersTest : public LifeguardTest {
 protected:
  PlayerParametersTest() {
    subs += PlayerParametersContainer::SpeedUpdated.Subscribe([this] { ++speedUpdates; });
    subs += PlayerParametersContainer::CapacityUpdated.Subscribe([this] { ++capacityUpdates; });
  }
  int speedUpdates = 0;
  int capacityUpdates = 0;
  Subscriptions subs;
};

TEST_F(PlayerParametersTest, SpeedsFollowTheStoredLevelsOnEveryRead) {
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSpeed(), 12);
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSwimSpeed(), 12);
  PlayerPrefs::SetInt("RunUpgradeLevel", 3);
  PlayerPrefs::SetInt("SwimUpgradeLevel", 2);
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSpeed(), 12 * 1.3f);
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSwimSpeed(), 18);
  parameters->_defaultSpeed = 10;
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSpeed(), 13);
}

TEST_F(PlayerParametersTest, CapacityIsRoundedDownWithTheBoosterFactor) {
  PlayerPrefs::SetInt("CapacityUpgradeLevel", 2);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 5);
  PlayerParametersContainer::MultiplyCapacity(1.5f);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 7);  // 7.5
  EXPECT_EQ(capacityUpdates, 1);
  PlayerParametersContainer::MultiplyCapacity(1 / 1.5f);  // the booster ends
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 5);
  EXPECT_EQ(capacityUpdates, 2);
}

// Stored levels mean levels the settings have: one beyond (INT_MAX overflowed "start + level")
// is read as the highest level, a negative one as level 0, each with one warning.
TEST_F(PlayerParametersTest, StoredLevelsOutsideTheSettingsAreLimitedToThem) {
  const UpgradesScriptable& settings = *parameters->upgradesSettings;
  PlayerPrefs::SetInt("CapacityUpgradeLevel", 2147483647);
  PlayerPrefs::SetInt("RunUpgradeLevel", 2147483647);
  PlayerPrefs::SetInt("SwimUpgradeLevel", -5);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), settings.startCapacity + settings.capacityMaxLevel);
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSpeed(),
                  12 * (settings.runSpeedPerLevelCoef * settings.runMaxLevel + 1));
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSwimSpeed(), 12);
  PlayerParametersContainer::CurrentCapacity();  // read again: no second line
  EXPECT_EQ(log().Count("Preference CapacityUpgradeLevel holds 2147483647"), 1);
  EXPECT_EQ(log().Count("Preference RunUpgradeLevel holds 2147483647"), 1);
  EXPECT_EQ(log().Count("Preference SwimUpgradeLevel holds -5"), 1);
  // A booster factor on the highest level stays a sane number.
  PlayerParametersContainer::MultiplyCapacity(1e30f);
  EXPECT_GT(PlayerParametersContainer::CurrentCapacity(), 0);
}

TEST_F(PlayerParametersTest, UpgradeAnnouncementsAreRelayedWhileEnabled) {
  PlayerPrefs::SetInt("RunUpgradeLevel", 5);
  EXPECT_FLOAT_EQ(speed->RunSpeed(), 12);  // copied when it was enabled
  UpgradesScriptable::OnRunUpgraded.Raise();
  EXPECT_EQ(speedUpdates, 1);
  EXPECT_FLOAT_EQ(speed->RunSpeed(), 18);
  UpgradesScriptable::OnCapacityUpgraded.Raise();
  EXPECT_EQ(capacityUpdates, 1);
  UpgradesScriptable::OnSwimUpgraded.Raise();  // read afresh each step, nothing to announce
  EXPECT_EQ(speedUpdates + capacityUpdates, 2);

  parameters->SetEnabled(false);
  UpgradesScriptable::OnRunUpgraded.Raise();
  UpgradesScriptable::OnCapacityUpgraded.Raise();
  EXPECT_EQ(speedUpdates + capacityUpdates, 2);
}

TEST_F(PlayerParametersTest, WithoutAContainerTheDefaultsApply) {
  PlayerPrefs::SetInt("RunUpgradeLevel", 5);
  PlayerPrefs::SetInt("CapacityUpgradeLevel", 2);
  Destroy(*parameters);
  Step();
  EXPECT_EQ(PlayerParametersContainer::Instance(), nullptr);
  EXPECT_FLOAT_EQ(PlayerParametersContainer::CurrentSpeed(), 12);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 2);
  PlayerParametersContainer::MultiplyCapacity(2);
  EXPECT_EQ(capacityUpdates, 0);
  EXPECT_TRUE(
      log().Contains("PlayerParametersContainer: no instance, the capacity factor 2 is ignored", LogLevel::Warning));
}

TEST_F(PlayerParametersTest, ASpeedParameterBuiltBeforeTheContainerGetsTheUpgradedRunSpeed) {
  // On the lifeguard template the speed parameter comes first: it copies the run speed when it is
  // enabled, before the container of its own object has taken the upgrade settings.
  PlayerPrefs::SetInt("RunUpgradeLevel", 3);
  Destroy(*parameters);
  Step();
  SpeedParameter* early = nullptr;
  scene().Assemble([&] {
    GameObject& other = scene().CreateObject("OtherLifeguard");
    early = &other.AddComponent<SpeedParameter>();
    other.AddComponent<PlayerParametersContainer>();
  });
  EXPECT_FLOAT_EQ(early->RunSpeed(), 12 * 1.3f);
  EXPECT_FLOAT_EQ(early->CurrentSpeed(), 12 * 1.3f);
  EXPECT_EQ(capacityUpdates, 1);  // capacity readers enabled before it are told too
}

}  // namespace
}  // namespace tw::testing
