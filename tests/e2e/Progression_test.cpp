#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "buildings/BuildingPopup.h"
#include "core/MoneyGlobalController.h"
#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/Time.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

// Upgrades and boosters on the shipped beach, with a wallet that has earned enough for them.
class Progression : public testing::RescueFixture {
 protected:
  void SetUp() override {
    LoadQuietBeach();
    upgrades = StaticScriptableGetter::UpgradesInfo();
    ASSERT_NE(upgrades, nullptr);
    speed = lifeguard->GetComponent<SpeedParameter>();
    ASSERT_NE(speed, nullptr);
    // What a player holds after a good while of rescues.
    MoneyGlobalController::AddMoney(2000, "saved_drowning");
  }
  // Metres per second over `seconds`, steering along the beach (-x) so the ground stays the same.
  // Each measure starts where the first did, so later ones do not run into the open zone's edge.
  float SpeedAlongTheBeach(double seconds) {
    if (!measuredFrom_) measuredFrom_ = lifeguard->transform().Position();
    lifeguard->transform().SetPosition(*measuredFrom_);
    Step();
    for (int i = 0; i < 20; ++i) SteerToward(lifeguard->transform().Position() + Vec3(-100, 0, 0));  // turn first
    const Vec3 from = lifeguard->transform().Position();
    const double start = Time::Get().TimeSinceStart();
    for (int i = 0; i < seconds * 60; ++i) SteerToward(lifeguard->transform().Position() + Vec3(-100, 0, 0));
    return Vec2::Distance(from.XZ(), lifeguard->transform().Position().XZ()) /
           static_cast<float>(Time::Get().TimeSinceStart() - start);
  }
  // Lifts the finger and lets the lifeguard come to rest.
  void Rest() {
    if (pressed_) LetGo();
    Step(5);
  }
  // Puts a swimmer in the sea `offset` from the lifeguard and makes it drown.
  void DrownNear(NPCController* swimmer, Vec3 offset) {
    swimmer->transform().SetPosition(lifeguard->transform().Position() + offset);
    swimmer->CheckGroundWater();
    ASSERT_FALSE(swimmer->onGround);
    swimmer->StartDrowning(NPCController::DrowingSource::Default);
    Step();
    ASSERT_EQ(swimmer->NpcCurrentState(), NPCState::Drowning);
  }
  bool Take(NPCController* swimmer, double seconds = 20) {
    const int before = DrownedStackController::Count();
    const bool taken = SteerUntil([&] { return swimmer->transform().Position(); },
                                  [&] { return DrownedStackController::Count() > before; }, seconds);
    Rest();
    return taken;
  }
  bool SwimOut() {
    const bool out = SteerUntil([&] { return lifeguard->transform().Position() + Vec3(0, 0, 10); },
                                [&] { return speed->Water && lifeguard->transform().Position().z > 30; }, 30);
    Rest();
    return out;
  }

  std::shared_ptr<const UpgradesScriptable> upgrades;
  SpeedParameter* speed = nullptr;

 private:
  std::optional<Vec3> measuredFrom_;
};

TEST_F(Progression, ARunLevelIsFasterOnSandAndTheSpeedBoosterDoublesIt) {
  const float before = SpeedAlongTheBeach(1);
  ASSERT_FALSE(speed->Water || speed->SemiWater) << "measured on the sand";
  Rest();
  const int wallet = MoneyGlobalController::CurrentMoney();
  ASSERT_TRUE(upgrades->TryUpgradeRunLevel());
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), wallet - upgrades->runMoneyPerLevel);
  const float after = SpeedAlongTheBeach(1);
  ASSERT_FALSE(speed->Water || speed->SemiWater);
  EXPECT_NEAR(after / before, 1 + upgrades->runSpeedPerLevelCoef, 0.02f) << before << " -> " << after;

  Rest();
  PlayerSpeedUpBooster::Instance()->CastBooster();
  const float boosted = SpeedAlongTheBeach(1);
  EXPECT_NEAR(boosted / after, 2.0f, 0.05f);
}

TEST_F(Progression, ASwimLevelIsFasterInTheSea) {
  ASSERT_TRUE(SwimOut());
  const float before = SpeedAlongTheBeach(1);
  ASSERT_TRUE(speed->Water) << "measured swimming";
  Rest();
  ASSERT_TRUE(upgrades->TryUpgradeSwimLevel());
  const float after = SpeedAlongTheBeach(1);
  ASSERT_TRUE(speed->Water);
  EXPECT_NEAR(after / before, 1 + upgrades->swimSpeedPerLevelCoef, 0.02f) << before << " -> " << after;
}

TEST_F(Progression, ACapacityLevelLetsOneMoreSwimmerJoinTheChainAndThePowerBoosterDoublesItForAMinute) {
  ASSERT_TRUE(SwimOut());
  const int capacity = PlayerParametersContainer::CurrentCapacity();
  ASSERT_GE(capacity, 1);
  std::vector<NPCController*> swimmers = SwimmersNear(lifeguard->transform().Position());
  ASSERT_GE(swimmers.size(), static_cast<size_t>(capacity + 1));
  for (int i = 0; i <= capacity; ++i) DrownNear(swimmers[i], Vec3(-6.0f + 4.0f * i, 0, 6));
  for (int i = 0; i < capacity; ++i) ASSERT_TRUE(Take(swimmers[i])) << i;
  NPCController* extra = swimmers[capacity];
  EXPECT_FALSE(Take(extra, 4)) << "the chain is full";
  EXPECT_EQ(DrownedStackController::Count(), capacity);

  ASSERT_TRUE(upgrades->TryUpgradeCapacityLevel());
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), capacity + 1);
  // Swim off and back: the lifeguard takes a swimmer when it comes into touch.
  const Vec3 away = extra->transform().Position() + Vec3(0, 0, -8);
  SteerUntil([&] { return away; },
             [&] { return Vec2::Distance(lifeguard->transform().Position().XZ(), away.XZ()) < 1.5f; }, 5);
  ASSERT_TRUE(Take(extra)) << "one more joins";
  EXPECT_EQ(DrownedStackController::Count(), capacity + 1);

  // The power booster: twice the capacity for 60 s, then exactly what it was, cast after cast.
  const int upgraded = PlayerParametersContainer::CurrentCapacity();
  auto* power = PlayerPowerUpBooster::Instance();
  ASSERT_NE(power, nullptr);
  power->AddBooster(5);
  // The first charges bought introduce the booster on the information card, which pauses the game.
  BuildingPopup* popup = BuildingPopup::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsOpen());
  popup->HidePopup();
  Step(2);
  for (int cast = 0; cast < 4; ++cast) {
    power->CastBooster();
    ASSERT_TRUE(power->IsActive());
    EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 2 * upgraded);
    StepSeconds(59.5);
    EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 2 * upgraded);
    StepSeconds(1);
    EXPECT_FALSE(power->IsActive());
    EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), upgraded) << "cast " << cast;
  }
}

TEST_F(Progression, TheLifebuoyBoosterStopsTheDrowningOfASwimmerInReach) {
  ASSERT_TRUE(SwimOut());
  std::vector<NPCController*> swimmers = SwimmersNear(lifeguard->transform().Position());
  ASSERT_FALSE(swimmers.empty());
  NPCController* swimmer = swimmers.front();
  auto* booster = PlayerLifebuoyBooster::Instance();
  ASSERT_NE(booster, nullptr);
  DrownNear(swimmer, Vec3(0, 0, booster->sphereCastRadius * 0.6f));
  Step(2);  // the swimmer's lifebuoy target is up
  const int charges = booster->Amount();
  booster->CastBooster();
  EXPECT_EQ(booster->Amount(), charges - 1);
  EXPECT_TRUE(WaitUntil([&] { return swimmer->NpcCurrentState() != NPCState::Drowning; }, 6))
      << "the lifebuoy reaches it";
  EXPECT_NE(swimmer->NpcCurrentState(), NPCState::Drowned);
  EXPECT_EQ(DrownedStackController::Count(), 0) << "saved without the lifeguard going there";
}

}  // namespace
}  // namespace tw
