/*
 * Plays two rescues end to end on the quiet beach, one of a swimmer still drowning and one of a
 * swimmer already drowned. In both, the swimmer is put in trouble, taken onto the stack, brought
 * ashore, and followed until its saved event fires and its coins are picked up. The drowned one
 * also passes through the clinic's queue and a medic before it wakes. Event subscriptions feed
 * running counters, which the tests compare with the payout fields and with the wallet read at the
 * start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "clinic/MedicineAgent.h"
#include "clinic/MedicineService.h"
#include "clinic/StateMachineAgent.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "population/MoneyComponentNPC.h"
#include "rescue/DrownedPuller.h"
#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

// The counters are never reset within a test. A second rescue adds to the totals of the first,
// while each test starts from zero with a fresh fixture.
class Rescue : public testing::RescueFixture {
 protected:
  void SetUp() override {
    LoadQuietBeach();
    // Subscribed after the beach has loaded, so the totals hold only coins spawned from here on.
    subs += MoneySceneSystem::OnMoneySpawn.Subscribe([this](MoneyFlyingComponent* coin) {
      spawned.push_back(coin);
      spawnedValue += coin->cost;
    });
    subs += DrownedPuller::ThrowingSequenceStarted.Subscribe([this] { ++thrown; });
  }

  // Walks over every coin lying on the sand until none is left.
  bool CollectCoins() {
    MoneySceneSystem* money = MoneySceneSystem::Instance();
    // Picks the first coin at rest, skipping empty references and coins still in flight. Null
    // therefore means nothing can be walked to yet, not that the list is empty.
    auto lying = [&]() -> MoneyFlyingComponent* {
      for (const auto& ref : money->activeMoneyList)
        if (ref && !ref->isMoving()) return ref.Get();
      return nullptr;
    };
    // At most 1200 passes, about 20 s at 60 frames a second. The target is looked up again on each
    // pass, so a coin that was just collected is not chased.
    for (int i = 0; i < 20 * 60 && !money->activeMoneyList.empty(); ++i) {
      if (MoneyFlyingComponent* coin = lying()) {
        SteerToward(coin->transform().Position());
      } else {
        // With every remaining coin in the air, the finger is lifted and time still advances, so
        // that they can land.
        if (pressed_) LetGo();
        Step();
      }
    }
    if (pressed_) LetGo();
    return money->activeMoneyList.empty();
  }
  std::vector<MoneyFlyingComponent*> spawned;
  int spawnedValue = 0;
  int thrown = 0;
  Subscriptions subs;
};

TEST_F(Rescue, ASwimmerTakenWhileDrowningIsThrownAshoreGetsUpAndItsRewardReachesTheWallet) {
  NPCController* swimmer = WaitForSwimmer();
  ASSERT_NE(swimmer, nullptr);
  auto* agent = swimmer->gameObject().GetComponent<DrownedAgent>();
  auto* payout = swimmer->gameObject().GetComponent<MoneyComponentNPC>();
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(payout, nullptr);
  int savedAlive = 0, savedDrowned = 0;
  // The conditional picks which counter to increment: false counts a swimmer saved alive, true one
  // that had drowned.
  auto saved = agent->SavedOnBeach.Subscribe([&](bool d) { ++(d ? savedDrowned : savedAlive); });
  const int walletBefore = MoneyGlobalController::CurrentMoney();

  swimmer->StartDrowning(NPCController::DrowingSource::Default);
  Step();
  ASSERT_EQ(swimmer->NpcCurrentState(), NPCState::Drowning);
  ASSERT_TRUE(Take(swimmer)) << "the lifeguard swims to it and takes it";
  EXPECT_FALSE(swimmer->Enabled()) << "its controller rests while it is carried";

  ASSERT_TRUE(BringAshore());
  EXPECT_EQ(thrown, 1);
  // BringAshore returns once the stack is empty and the puller has stopped throwing, which may be
  // before the swimmer is up, hence the separate wait.
  ASSERT_TRUE(WaitUntil([&] { return savedAlive == 1; }, 5)) << "it lands and gets up";
  EXPECT_EQ(savedDrowned, 0);
  EXPECT_TRUE(swimmer->Enabled());
  EXPECT_GT(swimmer->transform().Position().y, 0.5f) << "it landed on the sand";
  EXPECT_EQ(spawnedValue, payout->moneySave) << "it dropped its reward as coins";
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), walletBefore) << "nothing is paid before the coins are collected";

  ASSERT_TRUE(CollectCoins());
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), walletBefore + payout->moneySave);

  // The same swimmer in trouble again: it is taken and flies ashore a second time.
  ASSERT_TRUE(WaitUntil([&] { return swimmer->NpcCurrentState() != NPCState::Moving || !swimmer->onGround; }, 1));
  // Larger z is farther out to sea. The ground check is run by hand after the move, so that
  // onGround matches the new place before drowning starts.
  swimmer->transform().SetPosition(lifeguard->transform().Position() + Vec3(0, 0, 20));
  swimmer->CheckGroundWater();
  ASSERT_FALSE(swimmer->onGround);
  swimmer->StartDrowning(NPCController::DrowingSource::Default);
  Step(2);
  ASSERT_TRUE(agent->ReadyForStack());
  ASSERT_TRUE(Take(swimmer));
  // Reference for the landing check below: a swimmer taken with the lifeguard at z = 35 must end
  // below z = 25.
  const Vec3 takenAt = lifeguard->transform().Position();
  ASSERT_TRUE(BringAshore());
  ASSERT_TRUE(WaitUntil([&] { return savedAlive == 2; }, 5));
  EXPECT_GT(swimmer->transform().Position().y, 0.5f) << "the second flight ended on the sand, not where it began";
  EXPECT_LT(swimmer->transform().Position().z, takenAt.z - 10);
}

TEST_F(Rescue, ADrownedSwimmerCarriedAshoreIsTreatedByAMedicWakesAndPays) {
  MedicineService* clinic = scene().FindObjectOfType<MedicineService>();
  ASSERT_NE(clinic, nullptr);
  ASSERT_EQ(clinic->Agents().size(), 2u);
  NPCController* swimmer = WaitForSwimmer();
  ASSERT_NE(swimmer, nullptr);
  auto* agent = swimmer->gameObject().GetComponent<DrownedAgent>();
  auto* payout = swimmer->gameObject().GetComponent<MoneyComponentNPC>();
  int savedDrowned = 0;
  auto saved = agent->SavedOnBeach.Subscribe([&](bool d) { savedDrowned += d; });
  const int walletBefore = MoneyGlobalController::CurrentMoney();

  swimmer->StartDrowning(NPCController::DrowingSource::Default);
  // Called straight after StartDrowning, so the test need not wait for the swimmer to go under.
  swimmer->Drown();
  Step(2);
  ASSERT_EQ(swimmer->NpcCurrentState(), NPCState::Drowned);
  ASSERT_TRUE(Take(swimmer));
  MedicineAgent* medic = clinic->Current();
  ASSERT_NE(medic, nullptr) << "a medic is put on duty while the lifeguard carries a drowned swimmer";
  EXPECT_TRUE(medic->Active);

  ASSERT_TRUE(BringAshore());
  ASSERT_TRUE(WaitUntil([&] { return agent->OnBeach(); }, 5)) << "it lies on the sand";
  EXPECT_EQ(clinic->QueueLength(), 1) << "queued at the clinic";
  // Keep away from it, so that the medic (not the lifeguard's touch) treats it.
  SteerUntil(
      [&] { return lifeguard->transform().Position() + Vec3(10, 0, 0); },
      [&] { return Vec2::Distance(lifeguard->transform().Position().XZ(), swimmer->transform().Position().XZ()) > 8; },
      3);
  // WaitUntil only steps frames and never lifts the finger, so the stick is released before the
  // long waits for the medic.
  LetGo();

  const float startGap = Vec2::Distance(medic->transform().Position().XZ(), swimmer->transform().Position().XZ());
  ASSERT_TRUE(WaitUntil([&] { return medic->IsCurrentReanimateProcess(); }, 30)) << "the medic sets out";
  ASSERT_TRUE(WaitUntil([&] { return !agent->OnBeach(); }, 40)) << "the medic reaches it and starts";
  EXPECT_LT(Vec2::Distance(medic->transform().Position().XZ(), swimmer->transform().Position().XZ()), startGap);
  EXPECT_EQ(clinic->QueueLength(), 0);
  ASSERT_TRUE(WaitUntil([&] { return savedDrowned == 1; }, 5)) << "it wakes up";
  // The sum covers every coin spawned in this test, so equality also shows that no other reward
  // was dropped on top.
  EXPECT_EQ(spawnedValue, payout->moneyReanimation);
  ASSERT_TRUE(CollectCoins());
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), walletBefore + payout->moneyReanimation);
  EXPECT_FALSE(medic->Active) << "with nobody left the medic goes off duty";
}

}  // namespace
}  // namespace tw
