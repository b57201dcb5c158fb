#include <gtest/gtest.h>

#include <vector>

#include "interface/DirectionIndicatorManager.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/Animator.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "rescue/DrownedPuller.h"
#include "sharks/NPCSharkController.h"
#include "sharks/SharkAreasManager.h"
#include "sharks/SharkAttackArea.h"
#include "sharks/SharkController.h"
#include "sharks/SharkIndicatorControllerBase.h"
#include "sharks/SharkManager.h"
#include "sharks/SharkTimerCondition.h"
#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

// The shipped beach with only the second scheduler on, so every new swimmer in trouble is the
// sharks' once their timer, forced short, is reached.
class SharkAttack : public testing::RescueFixture {
 protected:
  void SetUp() override {
    LoadQuietBeach();
    UseFullPressure();
    manager = NPCManager::Instance();
    sharks = SharkManager::Instance();
    areas = scene().FindObjectOfType<SharkAreasManager>();
    timer = scene().FindObjectOfType<SharkTimerCondition>();
    ASSERT_NE(sharks, nullptr);
    ASSERT_NE(areas, nullptr);
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(sharks->sharksList.size(), 2u);
    ASSERT_EQ(manager->_sharkAppearConditions.size(), 1u);
    // Waits of 2 s instead of minutes: rebuilt as at creation.
    timer->SetEnabled(false);
    timer->_minTime = 2;
    timer->_maxTime = 3;
    timer->Awake();
    timer->SetEnabled(true);
    manager->newRandomNPCCanDrown = true;
  }

  SharkController* Attacker() const { return sharks->currentAttackingShark.Get(); }
  NPCController* Prey() const {
    const SharkController* s = Attacker();
    const NPCSharkController* t = s ? s->CurrentTarget() : nullptr;
    return t ? t->NpcController() : nullptr;
  }
  // The victim's indicator, of the shark's own kind.
  const SharkIndicatorControllerBase* IndicatorOf(const NPCController* npc) const {
    const DirectionIndicatorManager* indicators = DirectionIndicatorManager::Instance();
    if (!indicators || !npc) return nullptr;
    for (const auto& ref : indicators->indicatorsList)
      if (ref && ref->GetTarget() == &npc->gameObject())
        return dynamic_cast<const SharkIndicatorControllerBase*>(ref.Get());
    return nullptr;
  }
  int StoredPopulation() const { return PlayerPrefs::GetInt(NPCManager::kPopulationKey, 0); }

  NPCManager* manager = nullptr;
  SharkManager* sharks = nullptr;
  SharkAreasManager* areas = nullptr;
  SharkTimerCondition* timer = nullptr;
};

TEST_F(SharkAttack, ASharkSeizesItsPreyTheLifeguardPunchesItFreeAndTheBeachGoesOn) {
  ASSERT_EQ(PlayerPrefs::GetInt(SharkManager::kTutorKey, 0), 0);
  ASSERT_TRUE(WaitUntil([&] { return manager->sharkAttackActive; }, 45));
  NPCController* prey = Prey();
  ASSERT_NE(prey, nullptr);
  SharkController* shark = Attacker();
  EXPECT_EQ(PlayerPrefs::GetInt(SharkManager::kTutorKey, 0), 1);
  // In the open zone's area.
  SharkPreyAreas::Area area{};
  ASSERT_TRUE(areas->FirstOpenArea(area));
  EXPECT_LT(Vec2::Distance(prey->transform().Position().XZ(), area.center.XZ()), area.radius + 5);
  EXPECT_EQ(areas->sharkAttackAreas.front()->transform().Position(), area.center);

  // The schedulers stand still while it lasts.
  const float elapsed = manager->elapsedTimeSinceLastSpawnedDrowning;
  StepSeconds(1);
  EXPECT_EQ(manager->elapsedTimeSinceLastSpawnedDrowning, elapsed);
  EXPECT_TRUE(sharks->CloseUpPlaying());
  EXPECT_TRUE(sharks->attackText->ActiveSelf());
  // The hints make way for the caption.
  ASSERT_FALSE(sharks->objectToDisableDuringAttack.empty());
  for (const auto& o : sharks->objectToDisableDuringAttack) EXPECT_FALSE(o->ActiveSelf()) << o->Name();
  // The prey was made and attacked in one frame; its first frame keeps the help icon up.
  EXPECT_TRUE(prey->NpcSharkController()->helpTextUI->ActiveSelf());
  EXPECT_FALSE(input->Enabled());

  bool circled = false;
  ASSERT_TRUE(WaitUntil(
      [&] {
        circled = circled || shark->transform().Parent() == &prey->transform();
        return shark->CurrentState() == SharkState::Eating;
      },
      15));
  EXPECT_TRUE(circled);
  EXPECT_TRUE(prey->isDrowned);
  // Its indicator tells it is seized: red on screen, the second pointer at the edge.
  Step();
  const SharkIndicatorControllerBase* indicator = IndicatorOf(prey);
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->Seized());
  if (indicator->IsOffscreen()) {
    EXPECT_TRUE(indicator->secondOffscreenPointer->ActiveInHierarchy());
  } else {
    EXPECT_EQ(indicator->helpBack->sprite, indicator->helpBackRed);
  }
  EXPECT_EQ(prey->transform().Parent(), &shark->eatNpcPos->transform());
  EXPECT_FALSE(sharks->CloseUpPlaying());
  EXPECT_TRUE(input->Enabled());
  for (const auto& o : sharks->objectToDisableDuringAttack) EXPECT_TRUE(o->ActiveSelf()) << o->Name();

  // The lifeguard swims to the shark, punches it and takes the swimmer.
  Animator* lifeguardAnimator = lifeguard->GetComponentInChildren<Animator>(true);
  ASSERT_TRUE(SteerUntil([&] { return prey->transform().Position(); },
                         [&] { return shark->CurrentState() == SharkState::IdleMoving; }, 60));
  LetGo();
  EXPECT_GE(lifeguardAnimator->TriggerCount("punch"), 1);
  EXPECT_TRUE(WaitUntil([&] { return DrownedStackController::Count() == 1; }, 3));
  EXPECT_FALSE(manager->sharkAttackActive);
  EXPECT_FALSE(timer->IsReached());  // waiting again

  // The schedulers resume. The interval was over when the shark took its target, so a drowning
  // swimmer comes at once and the timer starts over; the next attack has no close-up.
  EXPECT_GT(elapsed, 30.0f) << "the shipped interval, passed";
  StepSeconds(1);
  EXPECT_GT(manager->elapsedTimeSinceLastSpawnedDrowning, 0.0f);
  EXPECT_LT(manager->elapsedTimeSinceLastSpawnedDrowning, 5.0f) << "started when the attack ended";
  ASSERT_TRUE(WaitUntil([&] { return manager->sharkAttackActive; }, 45));
  StepSeconds(1);
  EXPECT_FALSE(sharks->CloseUpPlaying());
  EXPECT_FALSE(sharks->attackText->ActiveSelf());
}

TEST_F(SharkAttack, WithEverySharkBusyTheTargetsWaitTheirIntervalAndThePopulationStaysPut) {
  // Both sharks hold a swimmer of their own, outside any attack event.
  sharks->SetEnabled(false);
  std::vector<NPCController*> held;
  SharkPreyAreas::Area area{};
  ASSERT_TRUE(areas->FirstOpenArea(area));
  for (const auto& ref : sharks->sharksList) {
    NPCController* npc = manager->SpawnSharkPrayNPC(area.center, area.radius);
    ASSERT_NE(npc, nullptr);
    Step();
    ref->ChaseTargetNPC(npc);
    ASSERT_EQ(ref->CurrentState(), SharkState::Chase);
  }
  sharks->SetEnabled(true);
  ASSERT_LT(manager->ActiveCount(), manager->TroubleCap());
  ASSERT_TRUE(WaitUntil([&] { return timer->IsReached(); }, 5));

  const int before = StoredPopulation();
  int started = 0;
  Subscription s = SharkManager::OnSharkAttackEventStarted.Subscribe([&] { ++started; });
  StepSeconds(60);
  const int interval = 30;  // the full game's interval between two new swimmers in trouble
  const int offers = (StoredPopulation() - before) / 2;
  EXPECT_GE(offers, 1);
  EXPECT_LE(offers, 60 / interval + 1);
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(manager->sharkAttackActive);
}

}  // namespace
}  // namespace tw
