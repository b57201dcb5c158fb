/*
 * Covers what a site does over time: a finished bar dropping coins, its countdown display, and
 * constructions that take a set time after payment. Coin cycles advance with game time through
 * StepSeconds(), while constructions compare a saved start with the UTC clock, which the tests
 * move by Advance(). A construction test thus moves the clock first and then runs frames so that
 * the site notices. Because the start is saved, construction also goes on while the game is
 * closed.
 */
#include <gtest/gtest.h>

#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingMoneyTimer.h"
#include "buildings/TimedBuildingComponent.h"
#include "economy/MoneyFlyingComponent.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Label.h"
#include "tests/buildings/BuildingsFixture.h"

namespace tw {
namespace {

using testing::BuildingsTest;
using testing::Site;

class IncomeTest : public BuildingsTest {
 protected:
  // Complete() runs 40 frames, so part of the first cycle has already passed when this returns.
  // The reference points into the scene and is valid only until the next load.
  BuildingMoneyProduce& BuiltBar() {
    sites = {Site("Bar1", "Bar", 0)};
    Load();
    Complete(SiteNamed("Bar1"));
    return *SiteNamed("Bar1").MoneyProducer();
  }
  // Picks the coin by its reason, since the list belongs to the coin service and not to this bar.
  // Null means that no produced coin is out.
  MoneyFlyingComponent* WaitingCoin() {
    for (auto& ref : MoneySceneSystem::Instance()->activeMoneyList)
      if (ref && ref->MoneyReason() == "building_produced") return ref.Get();
    return nullptr;
  }
};

TEST_F(IncomeTest, ACoinDropsEachCycleAndTheNextCycleWaitsForItsPickup) {
  BuildingMoneyProduce& bar = BuiltBar();
  int generated = 0, pickedUp = 0;
  Subscription g = BuildingMoneyProduce::OnAnyMoneyGenerated.Subscribe([&] { ++generated; });
  Subscription p = BuildingMoneyProduce::OnAnyMoneyPickedUp.Subscribe([&] { ++pickedUp; });
  ASSERT_TRUE(bar.isWorking);
  EXPECT_EQ(bar.SingleMoneyCost(), 5);
  // Complete() let the building grow for 40 frames, and the cycle counts from its completion.
  StepSeconds(9.0);
  EXPECT_EQ(generated, 0);
  // The cycle is 10 s, and the frames run by Complete() have used up some of it. The first coin
  // therefore falls between 9.0 and 9.5 s from here.
  StepSeconds(0.5);
  EXPECT_EQ(generated, 1);
  EXPECT_TRUE(bar.IsWaitingMoneyPickup());
  EXPECT_TRUE(SiteNamed("Bar1").gameObject().GetComponent<BuildingMoneyTimer>()->ShowsMoneyDone());
  MoneyFlyingComponent* coin = WaitingCoin();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->cost, 5);
  // Never collected: no second coin, however long.
  StepSeconds(25);
  EXPECT_EQ(generated, 1);
  // Raised by hand in place of a real pickup. The next cycle counts from this moment: nothing
  // after 9.8 s, a coin by 10.1 s.
  coin->OnMoneyGone.Raise(coin);
  EXPECT_EQ(pickedUp, 1);
  EXPECT_FALSE(bar.IsWaitingMoneyPickup());
  StepSeconds(9.8);
  EXPECT_EQ(generated, 1);
  StepSeconds(0.3);
  EXPECT_EQ(generated, 2);
}

TEST_F(IncomeTest, SetIncomeSwitchesTheDisplayAndClearsAWaitingCoin) {
  BuildingMoneyProduce& bar = BuiltBar();
  auto* display = SiteNamed("Bar1").gameObject().GetComponent<BuildingMoneyTimer>();
  bar.SetIncome(0);
  EXPECT_FALSE(display->Shown());
  // Longer than a whole cycle, so a producer that still ran would have dropped a coin.
  StepSeconds(12);
  EXPECT_EQ(WaitingCoin(), nullptr);
  bar.SetIncome(5);
  EXPECT_TRUE(display->Shown());
  EXPECT_FALSE(display->ShowsMoneyDone());
  EXPECT_FALSE(bar.IsWaitingMoneyPickup());
}

TEST_F(IncomeTest, AOneTimeDelayDropsOnceAndGivesTheCycleItsDesignerLengthBack) {
  BuildingMoneyProduce& bar = BuiltBar();
  bar.SetTimer(3);
  Transform* dropped = nullptr;
  Subscription s = bar.OnMoneyGenerated.Subscribe([&](Transform* t) { dropped = t; });
  int regular = 0;
  Subscription r = BuildingMoneyProduce::OnAnyMoneyGenerated.Subscribe([&] { ++regular; });
  bar.SetOneTimeDelay(3);
  StepSeconds(3.1);
  ASSERT_NE(dropped, nullptr);
  // The one-time drop is announced on the bar's own event but not on the static one. Afterwards
  // the cycle is back at 10 s, although SetTimer() had set 3.
  EXPECT_EQ(regular, 0);
  EXPECT_FLOAT_EQ(bar.produceMoneyDelay, 10.0f);
}

TEST_F(IncomeTest, TheCountdownShowsTheWholeSecondsLeftRoundedUp) {
  BuiltBar();
  auto* display = SiteNamed("Bar1").gameObject().GetComponent<BuildingMoneyTimer>();
  struct Case {
    float left;
    const char* shown;
  } cases[] = {{9.5f, "0:10"}, {0.2f, "0:01"}, {94.0f, "1:35"}, {59.0f, "1:00"}};
  for (const Case& c : cases) {
    display->SetTimer(c.left);
    EXPECT_EQ(display->timerText->Text(), c.shown) << c.left;
  }
}

class TimedConstructionTest : public BuildingsTest {};

TEST_F(TimedConstructionTest, PayingStartsTheClockAndTheSiteCountsAsDoneMeanwhile) {
  sites = {Site("Tower1", "Watchtowers", 0, {}, 0, 90), Site("Fence1", "Fence", 0, {}, 1)};
  Load();
  BuildingController& tower = SiteNamed("Tower1");
  MoneyGlobalController::SetMoney(30);
  Stand(tower, 100);
  // A reference, not a copy, so the last check of the test reads the state after completion.
  const BuildingState& s = tower.GetBuildingState();
  EXPECT_FALSE(s.isBuilded);
  EXPECT_EQ(s.buildingStartedTime, clock().UtcNow().Ticks());
  EXPECT_TRUE(Registry().IsFenceAviableToUnlock(1));
  EXPECT_FALSE(tower.parentUI->ActiveSelf());
  TimedBuildingComponent* timed = tower.TimedBuilding();
  ASSERT_TRUE(timed->gameObject().ActiveSelf());
  // The 90 s run on this clock: 89.5 s left show as 1:30, then 0.8 s as 0:01, and at 0.2 s past
  // the end the site completes.
  clock().Advance(TimeSpan::FromSeconds(0.5));
  StepSeconds(1.0);
  EXPECT_EQ(timed->_buildingTimerText->Text(), "1:30");
  clock().Advance(TimeSpan::FromSeconds(88.7));
  StepSeconds(1.1);
  EXPECT_EQ(timed->_buildingTimerText->Text(), "0:01");
  clock().Advance(TimeSpan::FromSeconds(1));
  StepSeconds(1.1);
  EXPECT_TRUE(s.isBuilded);
}

TEST_F(TimedConstructionTest, AConstructionThatRanOutWhileTheGameWasClosedCompletesRightAfterStart) {
  sites = {Site("Tower1", "Watchtowers", 0, {}, 0, 600)};
  Load();
  MoneyGlobalController::SetMoney(30);
  Stand(SiteNamed("Tower1"), 100);
  Restart();
  clock().Advance(TimeSpan::FromSeconds(700));
  Load(/*firstFrame=*/false);
  int built = 0;
  Subscription any = BuildingController::OnAnyBuildingBuilded.Subscribe([&] { ++built; });
  // 600 - 700 = -100: the time left is not cut off at zero. It is read before the first frame,
  // while the construction is still open.
  EXPECT_EQ(SiteNamed("Tower1").TimedBuilding()->TimeLeft(), -100);
  Step(3);
  EXPECT_TRUE(SiteNamed("Tower1").GetBuildingState().isBuilded);
  // Completing takes the first few frames; the event follows only after the growth, so these
  // frames are needed to hear it.
  Step(30);
  EXPECT_EQ(built, 1);
}

TEST_F(TimedConstructionTest, AConstructionStillRunningAfterARestartKeepsCountingFromItsStart) {
  sites = {Site("Tower1", "Watchtowers", 0, {}, 0, 600)};
  Load();
  MoneyGlobalController::SetMoney(30);
  Stand(SiteNamed("Tower1"), 100);
  Restart();
  clock().Advance(TimeSpan::FromSeconds(300));
  Load();
  // 600 - 300 = 300. A construction restarted by the load would show 600 instead.
  EXPECT_EQ(SiteNamed("Tower1").TimedBuilding()->TimeLeft(), 300);
  EXPECT_TRUE(SiteNamed("Tower1").TimedBuilding()->IsRunning());
  EXPECT_FALSE(SiteNamed("Tower1").GetBuildingState().isBuilded);
}

}  // namespace
}  // namespace tw
