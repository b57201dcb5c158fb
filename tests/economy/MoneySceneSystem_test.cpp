/*
 * Exercises the coin pool of the scene service and the curve its coins drop along. A spawn takes
 * coins from the front of the passive list, appends them to the active list, starts the drop and
 * then raises OnMoneySpawn; MoneyConsumed sends a coin to the back of the passive list. A
 * scattered spawn splits the value into coins of ten, while an aimed one puts the whole value on a
 * single coin. Tests read the announced coins from spawned and the payments from paid, and move
 * time on with Frame or Land.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/BezierCurve.h"
#include "tests/economy/EconomyFixture.h"

namespace tw {
namespace {

using testing::EconomyTest;

TEST(BezierCurveTest, EvaluatesTheQuadraticCurveClampedToItsEnds) {
  const BezierCurve curve({0, 0, 0}, {2, 4, 0}, {4, 0, 2});
  struct Case {
    float coef;
    Vec3 expected;
  };
  // At 0.5 the three points weigh 0.25, 0.5 and 0.25, so x is 0 + 1 + 1 = 2, y is 0.5 * 4 = 2 and
  // z is 0.25 * 2 = 0.5. The coefficients -1 and 3 lie outside the curve and must give its first
  // and last points.
  const Case cases[] = {
      {-1, {0, 0, 0}}, {0, {0, 0, 0}}, {0.5f, {2, 2, 0.5f}}, {0.25f, {1, 1.5f, 0.125f}}, {1, {4, 0, 2}}, {3, {4, 0, 2}},
  };
  for (const Case& c : cases) {
    const Vec3 p = curve.EvaluatePosition(c.coef);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.coef;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.coef;
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.coef;
  }
  BezierCurve changed = curve;
  // Three equal points make the curve constant, so any coefficient shows whether the new points
  // replaced the old ones.
  changed.ChangePoints({1, 1, 1}, {1, 1, 1}, {1, 1, 1});
  EXPECT_EQ(changed.EvaluatePosition(0.3f), (Vec3{1, 1, 1}));
}

TEST_F(EconomyTest, PoolIsMadeAtCreationAsNamedInactiveChildrenRegisteredInTheMap) {
  auto& service = MakeService(3);
  // The second service has a pool of another size, so the count of 3 below also shows that its
  // coins do not end up in the first one's list.
  MakeService(2);
  EXPECT_EQ(MoneySceneSystem::Instance(), &service) << "the first service stays the instance";
  ASSERT_EQ(service.passiveMoneyList.size(), 3u);
  EXPECT_TRUE(service.activeMoneyList.empty());
  for (int i = 0; i < 3; ++i) {
    MoneyFlyingComponent* coin = service.passiveMoneyList[i].Get();
    ASSERT_NE(coin, nullptr);
    GameObject& o = coin->gameObject();
    EXPECT_EQ(o.Name(), "FlyingMoney_" + std::to_string(i));
    EXPECT_EQ(o.transform().Parent(), &service.transform());
    EXPECT_FALSE(o.ActiveSelf());
    MoneyFlyingComponent* found = nullptr;
    EXPECT_TRUE(service.GetFlyingMoneyComponent(&o, found));
    EXPECT_EQ(found, coin);
    EXPECT_EQ(coin->cost, 10) << "a template cost of 0 becomes 10";
    EXPECT_FLOAT_EQ(coin->flyTime, testing::kMovingTime) << "copied from the settings";
    EXPECT_FLOAT_EQ(coin->droppingTime, testing::kDroppingTime);
  }
  MoneyFlyingComponent* found = nullptr;
  // The service's own object is no coin: the lookup must report failure and leave the output
  // pointer null.
  EXPECT_FALSE(service.GetFlyingMoneyComponent(&service.gameObject(), found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(spawned.empty());
}

TEST_F(EconomyTest, ScatteredSpawnPaysOutWholeCoinsOfTenAndNothingReachesTheWallet) {
  struct Case {
    int value;
    int coins;
  };
  // The value is divided by ten and the remainder dropped: 9 gives no coin, and 25 gives two coins
  // worth 20 in total. The value 50 uses up the pool of five exactly, without growing it.
  const Case cases[] = {{9, 0}, {10, 1}, {25, 2}, {50, 5}};
  for (const Case& c : cases) {
    // Each case gets its own full pool, so the coin names start at 0 again and the passive count
    // can be worked out as 5 minus the coins spawned.
    auto& service = MakeService(5);
    spawned.clear();
    service.SpawnMoney(c.value, {1, 0, 1}, "drowning_saved", false, false, false);
    ASSERT_EQ(static_cast<int>(spawned.size()), c.coins) << c.value;
    int total = 0;
    for (size_t i = 0; i < spawned.size(); ++i) {
      MoneyFlyingComponent* coin = spawned[i];
      total += coin->cost;
      EXPECT_EQ(coin->MoneyReason(), "drowning_saved");
      EXPECT_TRUE(coin->gameObject().ActiveSelf());
      EXPECT_TRUE(coin->isDropping);
      EXPECT_EQ(service.activeMoneyList[i].Get(), coin) << "active coins in spawn order";
      EXPECT_EQ(coin->gameObject().Name(), "FlyingMoney_" + std::to_string(i)) << "taken from the front of the pool";
    }
    EXPECT_EQ(total, c.coins * 10) << c.value;
    EXPECT_EQ(service.passiveMoneyList.size(), static_cast<size_t>(5 - c.coins));
  }
  // Far longer than a drop takes. With no collector in the scene the landed coins just lie there,
  // so spawning alone must not change the wallet.
  Frame(80);
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
}

TEST_F(EconomyTest, ScatteredCoinFollowsItsCurveInARandomDirectionAndLandsAtItsEnd) {
  auto& service = MakeService(1);
  service.moneyBezierHight = 2;
  service.moneyBezierLength = 3;
  // This is a copy of the global generator, so drawing from it predicts the service's numbers
  // without using them up. It has to be taken right before the spawn, and x has to be drawn before
  // z, or the predicted direction would differ.
  Random expected = Random::Get();
  const int x = expected.Range(-100, 100);
  const int z = expected.Range(-100, 100);
  const Vec3 dir = Vec3(static_cast<float>(x), 0, static_cast<float>(z)).Normalized();
  const Vec3 pos{4, 1, -2};
  // With length 3 and height 2 the middle point lies 1.5 along the direction and 2 up, and the end
  // lies 3 along and 2 / 3.5, about 0.57, above the start height.
  const BezierCurve curve(pos, pos + dir * 1.5f + Vec3(0, 2, 0), pos + dir * 3 + Vec3(0, 2 / 3.5f, 0));

  service.SpawnMoney(10, pos, "drowning_saved");
  ASSERT_EQ(spawned.size(), 1u);
  MoneyFlyingComponent& coin = *spawned[0];
  EXPECT_EQ(coin.transform().Position(), pos);
  // Eight frames are half of the dropping time, so the coin must be at coefficient 0.5; the next
  // eight finish the drop.
  Frame(8);
  const Vec3 mid = curve.EvaluatePosition(0.5f);
  EXPECT_NEAR(Vec3::Distance(coin.transform().Position(), mid), 0, 1e-4f);
  EXPECT_TRUE(coin.isDropping);
  Frame(8);
  EXPECT_FALSE(coin.isDropping) << "lands after the dropping time";
  EXPECT_NEAR(Vec3::Distance(coin.transform().Position(), curve.point_3()), 0, 1e-5f);
}

TEST_F(EconomyTest, AimedSpawnDropsOneCoinOfTheWholeValueOntoItsLandingPoint) {
  auto& service = MakeService(2);
  const Vec3 from{0, 3, 0}, to{4, 0, 0};
  MoneyFlyingComponent* coin = service.SpawnAndReturnMoney(35, from, to, "building_produced", true, false);
  ASSERT_NE(coin, nullptr);
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], coin);
  EXPECT_EQ(coin->cost, 35);
  EXPECT_EQ(coin->MoneyReason(), "building_produced");
  // The middle point is half way along the slanted line from start to landing, raised by 2.
  const BezierCurve curve(from, from + Vec3(2, -1.5f, 0) + Vec3(0, 2, 0), to + Vec3(0, 2 / 3.5f, 0));
  Frame(4);
  EXPECT_NEAR(Vec3::Distance(coin->transform().Position(), curve.EvaluatePosition(0.25f)), 0, 1e-4f);
  ASSERT_TRUE(Land(*coin));
  EXPECT_NEAR(Vec3::Distance(coin->transform().Position(), curve.point_3()), 0, 1e-5f);

  // The overload that returns nothing must also make one coin of 20 when given a landing point,
  // not two of ten.
  service.SpawnMoney(20, from, to, "building_produced", true);
  EXPECT_EQ(spawned.size(), 2u);
  EXPECT_EQ(spawned[1]->cost, 20);
}

TEST_F(EconomyTest, SpawnEventSeesTheCoinSetUpDroppingFromItsStartAndLastInTheActiveList) {
  auto& service = MakeService(4);
  // A snapshot taken inside the event handler. The coin itself moves on afterwards, so reading it
  // after the spawn would not show what a listener sees.
  struct Seen {
    bool active, dropping, lastActive, pooled;
    Vec3 position;
    int cost;
    std::string reason;
  };
  std::vector<Seen> seen;
  Subscription sub = MoneySceneSystem::OnMoneySpawn.Subscribe([&](MoneyFlyingComponent* c) {
    const bool pooled = std::any_of(service.passiveMoneyList.begin(), service.passiveMoneyList.end(),
                                    [&](const Ref<MoneyFlyingComponent>& r) { return r.Get() == c; });
    seen.push_back({c->gameObject().ActiveSelf(), c->isDropping,
                    !service.activeMoneyList.empty() && service.activeMoneyList.back().Get() == c, pooled,
                    c->transform().Position(), c->cost, c->MoneyReason()});
  });
  const Vec3 pos{2, 0.5f, -1};
  service.SpawnMoney(20, pos, "drowning_saved");
  service.SpawnAndReturnMoney(40, pos, {6, 0, 0}, "building_produced", true, false);
  // The scattered 20 gives two coins and the aimed 40 gives one, so both ways of spawning are held
  // to the same state at the event.
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    const Seen& s = seen[i];
    EXPECT_TRUE(s.active) << i;
    EXPECT_TRUE(s.dropping) << "the drop is under way when the event is raised, " << i;
    EXPECT_TRUE(s.lastActive) << "already moved to the end of the active list, " << i;
    EXPECT_FALSE(s.pooled) << "no longer in the pool, " << i;
    EXPECT_EQ(s.position, pos) << "placed at its start; the curve's first point is the start too, " << i;
  }
  EXPECT_EQ(seen[0].cost, 10);
  EXPECT_EQ(seen[1].reason, "drowning_saved");
  EXPECT_EQ(seen[2].cost, 40);
  EXPECT_EQ(seen[2].reason, "building_produced");
}

TEST_F(EconomyTest, AimedSpawnOntoItsOwnStartRisesStraightUpAndComesBackDown) {
  auto& service = MakeService(1);
  const Vec3 at{3, 1, 3};
  MoneyFlyingComponent* coin = service.SpawnAndReturnMoney(10, at, at, "r", true, false);
  ASSERT_NE(coin, nullptr);
  // No direction to go in: the middle point is straight above the start.
  const BezierCurve curve(at, at + Vec3(0, 2, 0), at + Vec3(0, 2 / 3.5f, 0));
  Frame(8);
  EXPECT_NEAR(Vec3::Distance(coin->transform().Position(), curve.EvaluatePosition(0.5f)), 0, 1e-4f);
  ASSERT_TRUE(Land(*coin));
  EXPECT_NEAR(Vec3::Distance(coin->transform().Position(), curve.point_3()), 0, 1e-5f);
}

TEST_F(EconomyTest, CoinPaidOutDuringItsOwnLaunchIsNotLeftInTheActiveList) {
  // Zero drop and flight times: a coin sent to the player lands, flies and pays inside SpawnMoney.
  auto& service = MakeService(2);
  // The coins start 5 away from a sphere of radius 0.1, so they are paid because they are sent to
  // the player, not because the sphere touches them.
  MakeCollector({5, 0, 0}, 0.1f);
  // Each coin holds its own copy of the times, so they are changed on the pooled coins themselves.
  for (auto& r : service.passiveMoneyList) {
    r->droppingTime = 0;
    r->flyTime = 0;
  }
  // Three rounds on a pool of two: a coin left in the active list each round would drain the pool
  // by the third and bring up the empty-pool warning checked below.
  for (int round = 0; round < 3; ++round) {
    service.SpawnMoney(10, {0, 0, 0}, "saved_with_lifebuoy", false, false, /*moveToPlayerAfterDrop=*/true);
    EXPECT_TRUE(service.activeMoneyList.empty()) << "round " << round;
    EXPECT_EQ(service.passiveMoneyList.size(), 2u) << "round " << round;
  }
  EXPECT_EQ(spawned.size(), 3u) << "each coin is still announced";
  EXPECT_EQ(paid.size(), 3u);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 30);
  EXPECT_FALSE(log().Contains("coin pool is empty"));
}

TEST_F(EconomyTest, EmptyPoolGrowsByOneCoinAtATimeWithASingleWarning) {
  auto& service = MakeService(1);
  // Needs three coins from a pool of one, so the second and third are created on demand and carry
  // on the numbering.
  service.SpawnMoney(30, {0, 0, 0}, "drowning_saved");
  ASSERT_EQ(spawned.size(), 3u);
  EXPECT_NE(spawned[0], spawned[1]);
  EXPECT_NE(spawned[1], spawned[2]);
  EXPECT_EQ(spawned[2]->gameObject().Name(), "FlyingMoney_2");
  EXPECT_EQ(spawned[2]->gameObject().transform().Parent(), &service.transform());
  MoneyFlyingComponent* found = nullptr;
  EXPECT_TRUE(service.GetFlyingMoneyComponent(&spawned[2]->gameObject(), found)) << "new coins are findable too";
  // None of the first three coins has been returned, so two more have to be created, this time
  // without another warning.
  service.SpawnMoney(20, {0, 0, 0}, "drowning_saved");
  EXPECT_EQ(spawned.size(), 5u);
  int warnings = 0;
  // The comparison adds 1 for each line at warning level, whatever its text, so an unrelated
  // warning would fail the count as well.
  for (auto& line : log().Captured()) warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1) << "one warning per service, not one per coin";
  EXPECT_TRUE(log().Contains("coin pool is empty", LogLevel::Warning));
}

TEST_F(EconomyTest, ReturnedCoinsGoToTheBackOfThePoolOnceAndComeOutLast) {
  auto& service = MakeService(3);
  MoneyFlyingComponent* first = service.SpawnAndReturnMoney(10, {}, {1, 0, 0}, "r", false, false);
  ASSERT_NE(first, nullptr);
  // The pool order is now 1, 2, 0, which is why the next three spawns give FlyingMoney_1,
  // FlyingMoney_2 and then the first coin again.
  service.MoneyConsumed(*first);
  service.MoneyConsumed(*first);  // a second return must not put it in the pool twice
  EXPECT_FALSE(first->gameObject().ActiveSelf());
  EXPECT_TRUE(service.activeMoneyList.empty());
  ASSERT_EQ(service.passiveMoneyList.size(), 3u);
  EXPECT_EQ(service.passiveMoneyList.back().Get(), first);
  MoneyFlyingComponent* a = service.SpawnAndReturnMoney(10, {}, {1, 0, 0}, "r", false, false);
  MoneyFlyingComponent* b = service.SpawnAndReturnMoney(10, {}, {1, 0, 0}, "r", false, false);
  MoneyFlyingComponent* c = service.SpawnAndReturnMoney(10, {}, {1, 0, 0}, "r", false, false);
  EXPECT_EQ(a->gameObject().Name(), "FlyingMoney_1");
  EXPECT_EQ(b->gameObject().Name(), "FlyingMoney_2");
  EXPECT_EQ(c, first);
  EXPECT_FALSE(log().Contains("coin pool is empty"));
}

TEST_F(EconomyTest, SecondRegistrationOfACoinObjectIsRefusedAndTheMapEmptiesWithTheScene) {
  auto& service = MakeService(1);
  MoneyFlyingComponent* coin = service.passiveMoneyList[0].Get();
  GameObject& o = coin->gameObject();
  o.SetActive(true);
  // The object is already a key in the map, so the new component must be turned away with an error
  // and the pooled coin's entry kept.
  o.AddComponent<MoneyFlyingComponent>();
  EXPECT_TRUE(log().Contains("moneyComponentDict.TryAdd bad value", LogLevel::Error));
  MoneyFlyingComponent* found = nullptr;
  ASSERT_TRUE(service.GetFlyingMoneyComponent(&o, found));
  EXPECT_EQ(found, coin) << "the first registration stays";

  // The map, the instance and the event are static, so whatever stays in them after the clear
  // would carry over into the next scene.
  scene().Clear();
  EXPECT_TRUE(MoneySceneSystem::moneyComponentDict->empty());
  EXPECT_EQ(MoneySceneSystem::Instance(), nullptr);
  EXPECT_EQ(MoneySceneSystem::OnMoneySpawn.ListenerCount(), 0u);
}

TEST_F(EconomyTest, CheatButtonsAddFiveHundredAndZeroTheWallet) {
  // A pool of zero is enough, because the cheat pays the wallet directly and spawns no coin.
  auto& service = MakeService(0);
  service.Add500Bucks();
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 500);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0], (std::pair<int, std::string>{500, "Cheat!"}));
  service.SetZeroMoney();
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
}

}  // namespace
}  // namespace tw
