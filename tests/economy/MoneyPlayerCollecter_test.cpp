/*
 * Checks how a collector picks up coins on physics steps. On each step it hands over the coins
 * inside its sphere and reports them through OnPlayerCollectedMoney. A coin still dropping is
 * reported again and again without taking off, while a landed one starts its flight first and is
 * then left alone until it pays. The fixture records each report together with the coin's moving
 * state at that moment, because the state has often changed by the time a test looks.
 */
#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "tests/economy/EconomyFixture.h"

namespace tw {
namespace {

using testing::EconomyTest;

class CollectorTest : public EconomyTest {
 protected:
  std::vector<MoneyFlyingComponent*> collected;
  // Whether each reported coin was already flying when it was reported.
  std::vector<bool> flyingWhenCollected;
  // Declared after both vectors, so they exist before the handler can run and are destroyed after
  // the subscription.
  Subscription collectedSub = MoneyPlayerCollecter::OnPlayerCollectedMoney.Subscribe([this](MoneyFlyingComponent* c) {
    collected.push_back(c);
    flyingWhenCollected.push_back(c->isMoving());
  });
};

TEST_F(CollectorTest, CoinLandingWhereTheLifeguardStandsFliesFromTheNextPhysicsStep) {
  auto& service = MakeService(1);
  auto& collector = MakeCollector({3, 0, 0}, 5);
  MoneyFlyingComponent* coin = service.SpawnAndReturnMoney(10, {0, 0, 0}, {3, 0, 0}, "drowning_saved", true, false);
  ASSERT_NE(coin, nullptr);
  // The cap of 64 steps makes a coin that stays in the air fail the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 64 && coin->isDropping; ++i) StepPhysics();
  ASSERT_FALSE(coin->isDropping);
  const size_t duringDrop = collected.size();
  EXPECT_GT(duringDrop, 5u) << "handed to the flight in every step while it dropped";
  // The trigger fires on each handoff, even those that cannot start a flight because the coin is
  // still dropping.
  EXPECT_EQ(coin->gameObject().GetComponent<Animator>()->TriggerCount("disappear"), static_cast<int>(duringDrop));
  EXPECT_FALSE(coin->isMoving()) << "landed after this frame's physics step";

  for (size_t i = 0; i < duringDrop; ++i) ASSERT_FALSE(flyingWhenCollected[i]) << "step " << i;

  StepPhysics();
  EXPECT_TRUE(coin->isMoving());
  EXPECT_EQ(collected.size(), duringDrop + 1);
  EXPECT_TRUE(flyingWhenCollected.back()) << "reported after its flight was started";
  StepPhysics(5);
  EXPECT_EQ(collected.size(), duringDrop + 1) << "a flying coin is skipped";
  for (int i = 0; i < 64 && coin->gameObject().ActiveSelf(); ++i) StepPhysics();
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].first, 10);
  EXPECT_EQ(&collector, MoneyPlayerCollecter::Instance());
}

TEST_F(CollectorTest, CoinsOutsideTheSphereStayAndAStrayMoneyColliderIsLoggedAndSkipped) {
  auto& service = MakeService(3);
  MoneyFlyingComponent* near = service.SpawnAndReturnMoney(10, {1, 0, 0}, {1, 0, 0}, "r", true, false);
  MoneyFlyingComponent* far = service.SpawnAndReturnMoney(10, {8, 0, 0}, {8, 0, 0}, "r", true, false);
  MoneyFlyingComponent* unmapped = service.SpawnAndReturnMoney(10, {0, 0, 1}, {0, 0, 1}, "r", true, false);
  // Taking the coin out of the map forces the lookup to fall back to the component on the object.
  MoneySceneSystem::RemoveMoneyFromDict(*unmapped);
  auto& stray = scene().CreateObject("Stray");
  stray.SetLayer(Layers::MoneyCollider);
  stray.transform().SetPosition({-1, 0, 0});
  stray.AddComponent<SphereCollider>(0.3f).isTrigger = true;
  Frame(20);  // landed
  // Made only after the coins have landed, so one physics step is enough to launch those within
  // radius 2.
  MakeCollector({0, 0, 0}, 2);

  StepPhysics();
  EXPECT_TRUE(near->isMoving());
  EXPECT_TRUE(unmapped->isMoving()) << "found through its component when the map misses it";
  EXPECT_FALSE(far->isMoving());
  EXPECT_TRUE(log().Contains("Some error in picking MoneyFlyingCOmponent", LogLevel::Error));
  EXPECT_EQ(collected.size(), 2u);
}

TEST_F(CollectorTest, CollectorIsTheFirstOneAndItsTargetDefaultsToItself) {
  auto& first = MakeCollector({0, 0, 0}, 1);
  auto& second = MakeCollector({5, 0, 0}, 1);
  EXPECT_EQ(MoneyPlayerCollecter::Instance(), &first);
  EXPECT_EQ(second.Trans(), &second.transform());
  auto& hands = scene().CreateObject("Hands", &first.gameObject());
  hands.transform().SetLocalPosition({0, 1.5f, 0});
  first.targetTrans = &hands;
  EXPECT_EQ(first.Trans(), &hands.transform());
  EXPECT_EQ(first.Position(), (Vec3{0, 1.5f, 0}));
  Destroy(first.gameObject());
  // The second collector is still in the scene, yet it is not promoted when the first one goes.
  Frame();
  EXPECT_EQ(MoneyPlayerCollecter::Instance(), nullptr);
}

}  // namespace
}  // namespace tw
