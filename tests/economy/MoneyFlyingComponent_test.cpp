/*
 * Follows pooled coins through a whole life: a drop to the ground, a flight to a target that pays
 * on arrival, and the return to the pool. The coins come from a MoneySceneSystem, and the
 * fixture's spawned and paid lists record what its events report. A coin must have landed before
 * StartMoveMoney can send it off, so the tests call Land first. Time runs in frames of 1/64 s,
 * which makes a drop 16 frames and a flight 32, and lets the tests name the exact frame of an
 * event.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameLayers.h"
#include "tests/economy/EconomyFixture.h"

namespace tw {
namespace {

using testing::EconomyTest;

TEST_F(EconomyTest, CoinDroppedTowardsAWallLandsAtItsEndOnTheFirstFrameThatHitsItButBuildingMoneyPassesThrough) {
  // Start (0,0,0) to landing (6,0,0): the curve's x is 6 t, so frame r of 16 is at x = 0.375 r.
  // The wall spans x 3.1 .. 3.3: the segment of frame 9 (3.0 -> 3.375) is the first to cross it.
  struct Case {
    int wallLayer;
    bool buildingMoney;
    int landingFrame;
  };
  // Frame 16 is the undisturbed end of the 0.25 s drop, so a case with 16 means that the wall had
  // no effect.
  const Case cases[] = {
      {Layers::Default, false, 9},
      {Layers::Default, true, 16},
      {Layers::Ground, false, 16},  // only the "Default" layer stops a drop
      {Layers::Obstacle, false, 16},
  };
  for (const Case& c : cases) {
    GameObject& wall = MakeBox({3.2f, 2.5f, 0}, {0.2f, 5, 4}, c.wallLayer);
    auto& service = MakeService(1);
    MoneyFlyingComponent* coin = service.SpawnAndReturnMoney(10, {0, 0, 0}, {6, 0, 0}, "r", c.buildingMoney, false);
    ASSERT_NE(coin, nullptr);
    // The drop ends 2/3.5, about 0.57, above the aimed landing point, also when the wall cuts it
    // short.
    const Vec3 end{6, 2 / 3.5f, 0};
    // Stopping one frame early pins the landing to a single frame. For 9, eight frames give x =
    // 3.0, just short of the wall; for 16, fifteen give x = 5.625, already beyond it and still
    // dropping.
    Frame(c.landingFrame - 1);
    EXPECT_TRUE(coin->isDropping) << "layer " << c.wallLayer << ", building money " << c.buildingMoney;
    EXPECT_NEAR(coin->transform().Position().x, 0.375f * (c.landingFrame - 1), 1e-4f);
    Frame();
    EXPECT_FALSE(coin->isDropping) << "layer " << c.wallLayer << ", building money " << c.buildingMoney;
    EXPECT_NEAR(Vec3::Distance(coin->transform().Position(), end), 0, 1e-5f) << "put at its end point at once";
    // The wall has to go before the next round: a "Default" wall left standing would end the
    // Ground and Obstacle drops at frame 9 too.
    Destroy(wall);
    Frame();
  }
}

TEST_F(EconomyTest, FlightFollowsAMovingTargetInAnArcAndPaysOnlyOnArrivalAfterExactlyTheFlyTime) {
  auto& service = MakeService(1);
  service.SpawnMoney(10, {0, 0, 0}, "drowning_saved");
  MoneyFlyingComponent& coin = *spawned.at(0);
  coin.maxMovementHeight = 2;
  ASSERT_TRUE(Land(coin));
  int gone = 0;
  // These checks run inside the event, so they fix what a listener may rely on: payment, the
  // flying flag and the move from the active to the passive list are all done by then.
  Subscription goneSub = coin.OnMoneyGone.Subscribe([&](MoneyFlyingComponent* c) {
    EXPECT_EQ(c, &coin);
    EXPECT_EQ(paid.size(), 1u) << "paid before it leaves";
    EXPECT_FALSE(coin.isMoving()) << "no longer flying when it is reported gone";
    EXPECT_TRUE(service.activeMoneyList.empty()) << "already returned to the pool";
    EXPECT_EQ(service.passiveMoneyList.back().Get(), &coin);
    ++gone;
  });
  auto& hands = scene().CreateObject("Hands");
  const Vec3 s = coin.transform().Position();
  // The target shifts by 0.25 in x and -0.1 in z every frame, so a flight aimed only at its first
  // position would miss the expected path from frame 1 on.
  auto targetAt = [](int frame) { return Vec3{10 + 0.25f * frame, 1, -0.1f * frame}; };
  hands.transform().SetPosition(targetAt(0));

  coin.StartMoveMoney(&hands.transform());
  EXPECT_TRUE(coin.isMoving());
  EXPECT_EQ(coin.transform().Position(), s);
  // The loop ends at frame 31, the last one in which the coin must still be flying and unpaid.
  for (int r = 1; r < 32; ++r) {
    // The target moves before the frame runs, so the coin's step already sees the place that the
    // expected position uses.
    hands.transform().SetPosition(targetAt(r));
    Frame();
    const float f = r / 32.0f;
    // A straight line from the start to the target's present place, plus a half sine wave of
    // height maxMovementHeight. At r = 16, f is 0.5 and the lift is the full 2; at r = 8 it is
    // about 1.41.
    const Vec3 expected = s + (targetAt(r) - s) * f + Vec3(0, 2 * std::sin(Mathf::PI * f), 0);
    ASSERT_NEAR(Vec3::Distance(coin.transform().Position(), expected), 0, 1e-4f) << "frame " << r;
    ASSERT_TRUE(coin.isMoving());
    ASSERT_TRUE(paid.empty()) << "frame " << r;
  }
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  Frame();  // 32 frames of 1/64 s: the flight time
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0], (std::pair<int, std::string>{10, "drowning_saved"}));
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 10);
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(coin.isMoving());
  EXPECT_FALSE(coin.gameObject().ActiveSelf());
  EXPECT_TRUE(service.activeMoneyList.empty());
  EXPECT_EQ(service.passiveMoneyList.back().Get(), &coin);
  EXPECT_EQ(coin.gameObject().GetComponent<Animator>()->TriggerCount("disappear"), 1);
}

TEST_F(EconomyTest, FlightStartsNeitherDuringTheDropNorAgainWhileFlyingButEveryCallFiresDisappear) {
  auto& service = MakeService(1);
  service.SpawnMoney(10, {0, 0, 0}, "drowning_saved");
  MoneyFlyingComponent& coin = *spawned.at(0);
  auto& hands = scene().CreateObject("Hands");
  hands.transform().SetPosition({5, 0, 0});
  Animator& animator = *coin.gameObject().GetComponent<Animator>();

  // Refused because the coin is still dropping, yet the animator trigger fires, which is why the
  // count below reaches 3 with only one flight.
  coin.StartMoveMoney(&hands.transform());
  EXPECT_FALSE(coin.isMoving()) << "still dropping";
  ASSERT_TRUE(Land(coin));
  coin.StartMoveMoney(&hands.transform());
  Frame(8);
  const Vec3 before = coin.transform().Position();
  coin.StartMoveMoney(&hands.transform());
  EXPECT_EQ(coin.transform().Position(), before) << "the running flight is not restarted";
  EXPECT_EQ(animator.TriggerCount("disappear"), 3);
  // 8 + 24 = 32 frames, exactly one flight. Had the repeated call restarted it, the payment would
  // still be 8 frames away.
  Frame(24);
  EXPECT_EQ(paid.size(), 1u) << "paid once, on time";
}

TEST_F(EconomyTest, CoinDroppedToMoveToThePlayerPaysWithoutTheLifeguardGoingThere) {
  auto& service = MakeService(2);
  // About 40 units from both coins with a radius of 1, so the collector cannot pick up either one
  // where it lies.
  auto& collector = MakeCollector({30, 0, 30}, 1);
  auto& hands = scene().CreateObject("Hands", &collector.gameObject());
  hands.transform().SetLocalPosition({0, 1, 0});
  collector.targetTrans = &hands;
  service.SpawnMoney(10, {0, 0, 0}, "saved_with_lifebuoy", false, false, /*moveToPlayerAfterDrop=*/true);
  service.SpawnMoney(10, {0, 0, 5}, "drowning_saved", false, false, false);
  MoneyFlyingComponent& lying = *spawned.at(1);
  ASSERT_TRUE(Land(*spawned.at(0)));
  EXPECT_TRUE(spawned[0]->isMoving()) << "flies off the moment it lands";
  Frame(8);
  EXPECT_GT(spawned[0]->transform().Position().x, 1.0f) << "towards the hands";
  // Two seconds are four flight times, enough for the second coin to have paid as well if it had
  // wrongly taken off.
  Frame(2 * 64);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0], (std::pair<int, std::string>{10, "saved_with_lifebuoy"}));
  EXPECT_TRUE(lying.gameObject().ActiveSelf()) << "a coin without the flag waits to be collected";
  EXPECT_FALSE(lying.isMoving());
}

TEST_F(EconomyTest, TutorialCoinsFlashTutorAndMoneyDisappearRemovesACoinWithoutPaying) {
  auto& service = MakeService(1);
  service.SpawnMoney(10, {0, 0, 0}, "drowning_saved", false, /*isTutor=*/true);
  MoneyFlyingComponent& coin = *spawned.at(0);
  Animator& animator = *coin.gameObject().GetComponent<Animator>();
  EXPECT_TRUE(coin.IsTutor());
  EXPECT_TRUE(animator.IsTriggerSet("tutor"));

  int gone = 0;
  Subscription goneSub = coin.OnMoneyGone.Subscribe([&](MoneyFlyingComponent*) { ++gone; });
  ASSERT_TRUE(Land(coin));
  coin.MoneyDisappear();
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(coin.gameObject().ActiveSelf());
  EXPECT_EQ(service.passiveMoneyList.size(), 1u);
  // A second is twice the flight time, so a payment that was merely late would show up here.
  Frame(64);
  EXPECT_TRUE(paid.empty());

  service.SpawnMoney(10, {0, 0, 0}, "drowning_saved");
  // The pool holds one coin, so the second spawn must reuse it; otherwise the animator checked
  // next would belong to another coin.
  ASSERT_EQ(spawned.at(1), &coin);
  EXPECT_FALSE(animator.IsTriggerSet("tutor")) << "set-up clears the highlight of an earlier life";
}

TEST_F(EconomyTest, CoinSwitchedOffMidDropOrMidFlightCanBeCollectedInItsNextLife) {
  // Switching a coin off stops its drop or flight; the flags must not outlive them, or the
  // coin would refuse every later flight once it came back out of the pool.
  struct Case {
    const char* when;
    bool landFirst;
  };
  const Case cases[] = {{"mid-drop", false}, {"mid-flight", true}};
  for (const Case& c : cases) {
    auto& service = MakeService(1);
    auto& hands = scene().CreateObject("Hands");
    hands.transform().SetPosition({4, 0, 0});
    MoneyFlyingComponent* coin = service.SpawnAndReturnMoney(10, {0, 0, 0}, {1, 0, 0}, "r", true, false);
    ASSERT_NE(coin, nullptr);
    if (c.landFirst) {
      ASSERT_TRUE(Land(*coin));
      coin->StartMoveMoney(&hands.transform());
      ASSERT_TRUE(coin->isMoving());
    }
    // A quarter of the 16-frame drop or an eighth of the 32-frame flight, so MoneyConsumed
    // interrupts either one midway.
    Frame(4);
    service.MoneyConsumed(*coin);
    EXPECT_FALSE(coin->isDropping) << c.when;
    EXPECT_FALSE(coin->isMoving()) << c.when;

    // The paid list carries over from one case to the next, so only the growth within this case
    // counts.
    const size_t before = paid.size();
    ASSERT_EQ(service.SpawnAndReturnMoney(10, {0, 0, 0}, {1, 0, 0}, "r", true, false), coin) << c.when;
    ASSERT_TRUE(Land(*coin)) << c.when;
    coin->StartMoveMoney(&hands.transform());
    EXPECT_TRUE(coin->isMoving()) << c.when;
    // 32 frames for the new flight and 8 to spare, in which a second payment from the old one
    // would appear.
    Frame(40);
    EXPECT_EQ(paid.size(), before + 1) << c.when << ": the old flight never pays, the new one does";
  }
}

}  // namespace
}  // namespace tw
