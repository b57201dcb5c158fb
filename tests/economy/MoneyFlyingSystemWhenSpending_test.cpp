/*
 * Checks the coins that fly when money is spent. The system keeps a fixed list of fifty
 * switched-off coins; InitiateSingleMoneyFlying takes the first inactive one in list order,
 * switches it on and moves it in a straight line while it spins. The coin is switched off when its
 * flight ends, which makes it free again, so the active state is what the tests count. Step runs
 * frames of 1/60 s, and a flight lasts about 0.8 s.
 */
#include <gtest/gtest.h>

#include "economy/MoneyFlyingSystemWhenSpending.h"
#include "platform/core/Engine.h"
#include "platform/presentation/ShapeRenderer.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

// Must match the logged text letter for letter, spelling included, because the tests search the
// log for it.
constexpr const char* kNoCoinError = "No aviable money to fly when spend money";

class SpendingFlightTest : public testing::GameTest {
 protected:
  MoneyFlyingSystemWhenSpending& MakeSystem() {
    MoneyFlyingSystemWhenSpending* system = nullptr;
    // The model has to be set inside Assemble, before the component wakes, since the coins are
    // built from it.
    scene().Assemble([&] {
      auto& s = scene().CreateObject("Spending").AddComponent<MoneyFlyingSystemWhenSpending>();
      s.moneyModel = {"SpendCoin", [](GameObject& o) { o.AddComponent<ShapeRenderer>(); }};
      system = &s;
    });
    return *system;
  }
  static int FlyingCount(const MoneyFlyingSystemWhenSpending& s) {
    int n = 0;
    // ActiveSelf adds 1 for a coin in flight and 0 for a free one.
    for (auto& m : s.moneyList) n += m.gameObj->ActiveSelf();
    return n;
  }
};

TEST_F(SpendingFlightTest, MakesFiftyFreeCoinsUnderTheirOwnParentAndTheFirstSystemIsTheInstance) {
  auto& system = MakeSystem();
  MakeSystem();
  EXPECT_EQ(MoneyFlyingSystemWhenSpending::Instance(), &system);
  ASSERT_TRUE(system.simpleFlyingMoneyParent);
  GameObject& parent = *system.simpleFlyingMoneyParent;
  EXPECT_EQ(parent.Name(), "simpleFluingMoneyParent");
  EXPECT_EQ(parent.transform().Parent(), &system.transform());
  ASSERT_EQ(system.moneyList.size(), 50u);
  EXPECT_EQ(parent.transform().ChildCount(), 50);
  EXPECT_EQ(FlyingCount(system), 0);
}

TEST_F(SpendingFlightTest, CoinIsHalfwayAtHalfTimeSpinsAndIsFreedInTheFirstFrameAfterTheFlight) {
  auto& system = MakeSystem();
  const Vec3 from{0, 1, 0}, to{8, 1, 4};
  system.InitiateSingleMoneyFlying(from, to);
  FlyingMoneyStruct& coin = system.moneyList[0];
  ASSERT_TRUE(coin.gameObj->ActiveSelf());

  // 24 frames of 1/60 s are half of the 0.8 s flight, so the coin is at the midpoint of (0,1,0)
  // and (8,1,4), turned by 90 x 0.4 = 36 degrees.
  Step(24);  // 0.4 s
  const Transform& t = coin.gameObj->transform();
  EXPECT_NEAR(t.Position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(t.Position().y, 1.0f, 1e-3f);
  EXPECT_NEAR(t.Position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), t.Rotation()), 36.0f, 0.05f) << "90 degrees a second about its up axis";
  EXPECT_NEAR(t.Up().y, 1.0f, 1e-4f);

  // 47 frames in all fall just short of 0.8 s and 49 go just past it. Skipping a check at frame 48
  // keeps rounding at the exact end from deciding the result.
  Step(23);  // 0.783 s
  EXPECT_TRUE(coin.gameObj->ActiveSelf());
  Step(2);  // 0.817 s
  EXPECT_FALSE(coin.gameObj->ActiveSelf()) << "free again once the flight is over";
  EXPECT_FALSE(log().Contains(kNoCoinError));
}

TEST_F(SpendingFlightTest, FiftyFirstFlightWithinFlyingTimeFindsNoCoinLogsTheErrorAndDisturbsNone) {
  auto& system = MakeSystem();
  for (int i = 0; i < 50; ++i) {
    system.InitiateSingleMoneyFlying({0, 0, 0}, {static_cast<float>(i), 0, 10});
    // The pause splits the coins into two batches of 25, the second launched 20 frames after the
    // first, so that later only the first is free.
    if (i == 24) Step(20);
  }
  Step(20);  // 0.67 s since the first
  EXPECT_FALSE(log().Contains(kNoCoinError));
  system.InitiateSingleMoneyFlying({0, 0, 0}, {99, 0, 99});
  EXPECT_EQ(log().Count(kNoCoinError), 1);
  EXPECT_TRUE(log().Contains(kNoCoinError, LogLevel::Error));
  EXPECT_EQ(FlyingCount(system), 50);
  EXPECT_EQ(system.moneyList[0].endPos, (Vec3{0, 0, 10})) << "no flight was taken over";

  // The first batch has now flown 50 frames (0.83 s) and the second 30 (0.5 s).
  Step(10);  // the first 25 have landed
  system.InitiateSingleMoneyFlying({0, 0, 0}, {99, 0, 99});
  EXPECT_EQ(log().Count(kNoCoinError), 1);
  EXPECT_EQ(system.moneyList[0].endPos, (Vec3{99, 0, 99})) << "the first free coin in list order flies";
}

TEST_F(SpendingFlightTest, CoinSpinsAboutItsOwnUpAxisNotTheWorldOne) {
  auto& system = MakeSystem();
  Transform& t = system.moneyList[0].gameObj->transform();
  const Quat tilt = Quat::AngleAxis(90, Vec3::Right());  // a coin set on its edge
  // Tilted this way the coin's up axis lies flat, so a spin about the world's up would swing it
  // round, while a spin about its own leaves it in place.
  t.SetRotation(tilt);
  const Vec3 ownUp = t.Up();
  system.InitiateSingleMoneyFlying({0, 0, 0}, {8, 0, 0});
  Step(24);  // 0.4 s: 36 degrees
  EXPECT_NEAR(Vec3::Distance(t.Up(), ownUp), 0, 1e-4f) << "a turn about its own up axis leaves that axis alone";
  // Multiplying on the right applies the spin in the coin's own frame, after the tilt.
  const Quat expected = tilt * Quat::AngleAxis(36, Vec3::Up());
  EXPECT_NEAR(Quat::Angle(t.Rotation(), expected), 0, 0.05f);
}

}  // namespace
}  // namespace tw
