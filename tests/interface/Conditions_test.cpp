/*
 * Checks conditions, which answer IsReached and announce changes through ConditionChanged, and the
 * controller that combines their answers into switching components and, if asked, its own object.
 * The tests assemble the objects, then set a flag or raise an event and compare the answer, often
 * together with the number of raises. The raises matter as much as the answers, because the
 * controller reacts within them, without waiting for a frame. Some source events are static, so a
 * test can raise them with no sender in the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/BaseCondition.h"
#include "core/StaticScriptableGetter.h"
#include "interface/ActivityConditionController.h"
#include "interface/AnimatorTriggerOnActivity.h"
#include "interface/ConditionNot.h"
#include "interface/ConditionOr.h"
#include "interface/FullCapacityCondition.h"
#include "interface/MenuManager.h"
#include "interface/MenuOpenedCondition.h"
#include "interface/PlayerInWaterCondition.h"
#include "interface/PlayerReanimationProcessCondition.h"
#include "interface/SpeedBoosterActivityCondition.h"
#include "lifeguard/AgentInWaterController.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Animator.h"
#include "platform/resources/Resources.h"
#include "progression/UpgradesScriptable.h"
#include "rescue/DrownedStackController.h"
#include "rescue/PulledAgent.h"
#include "rescue/RescuerAgent.h"
#include "tests/support/game/FlagCondition.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::FlagCondition;

// A component the controller switches.
class Switched : public Component {};

class ConditionsTest : public testing::GameTest {
 protected:
  // The flag gets its value after assembly but before the caller builds a controller on it. The
  // scene owns the component, so the reference is good only until its object is destroyed.
  FlagCondition& Flag(bool value) {
    FlagCondition* c = nullptr;
    scene().Assemble([&] { c = &scene().CreateObject("Flag").AddComponent<FlagCondition>(); });
    c->Set(value);
    return *c;
  }

  struct Rig {
    ActivityConditionController* controller;
    Switched* switched;
  };
  // Builds a controller that switches one component on its own object. With activeSelf the
  // combined answer also switches that object as a whole. The conditions are passed as plain
  // pointers and stay owned by the scene, so one can be destroyed before the controller.
  Rig Controller(std::vector<BaseCondition*> conditions, ActivityConditionController::Operator op, bool activeSelf) {
    Rig rig{};
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("Controlled");
      rig.switched = &o.AddComponent<Switched>();
      rig.controller = &o.AddComponent<ActivityConditionController>();
      for (BaseCondition* c : conditions) rig.controller->_conditions.push_back(c);
      rig.controller->_components.push_back(rig.switched);
      rig.controller->_operator = op;
      rig.controller->_activeSelf = activeSelf;
    });
    return rig;
  }
};

TEST_F(ConditionsTest, TheOperatorTableIncludingEmptyLists) {
  using Op = ActivityConditionController::Operator;
  struct Case {
    Op op;
    std::vector<bool> answers;
    bool active;
  };
  // NOT holds when none of the answers is true, so {false, false} gives true and {false, true}
  // gives false. For an empty list AND and NOT hold, since nothing contradicts them, while OR
  // fails for want of a true answer.
  const std::vector<Case> cases = {
      {Op::AND, {}, true},
      {Op::OR, {}, false},
      {Op::NOT, {}, true},
      {Op::AND, {true, true}, true},
      {Op::AND, {true, false}, false},
      {Op::OR, {false, true}, true},
      {Op::OR, {false, false}, false},
      {Op::NOT, {false, false}, true},
      {Op::NOT, {false, true}, false},
  };
  // Earlier cases stay in the scene, but each one has flags and a controller of its own, so they
  // do not influence one another.
  for (const Case& c : cases) {
    std::vector<BaseCondition*> conditions;
    for (bool a : c.answers) conditions.push_back(&Flag(a));
    Rig rig = Controller(conditions, c.op, /*activeSelf=*/true);
    Step();
    EXPECT_EQ(rig.controller->IsAcive(), c.active) << static_cast<int>(c.op) << " of " << c.answers.size();
    EXPECT_EQ(rig.switched->Enabled(), c.active);
    EXPECT_EQ(rig.controller->gameObject().ActiveSelf(), c.active);
  }
}

TEST_F(ConditionsTest, ActiveSelfSwitchesTheObjectBackOnAtTheNextRaiseWhileOffItOnlySwitchesComponents) {
  // Both controllers share one flag, so a single raise shows the difference that activeSelf makes.
  FlagCondition& flag = Flag(false);
  Rig self = Controller({&flag}, ActivityConditionController::Operator::AND, true);
  Rig others = Controller({&flag}, ActivityConditionController::Operator::AND, false);
  Step();
  EXPECT_FALSE(self.controller->gameObject().ActiveSelf());
  EXPECT_TRUE(others.controller->gameObject().ActiveSelf());
  EXPECT_FALSE(others.switched->Enabled());

  flag.Set(true);  // heard although the first controller's object is off
  // No step lies between the change and these checks: the switching is done inside the raise
  // itself.
  EXPECT_TRUE(self.controller->gameObject().ActiveSelf());
  EXPECT_TRUE(self.switched->Enabled());
  EXPECT_TRUE(others.switched->Enabled());
  EXPECT_TRUE(others.controller->gameObject().ActiveSelf());
}

TEST_F(ConditionsTest, CombinatorsAnswerAndPassOnTheirChildrensRaises) {
  FlagCondition& a = Flag(false);
  FlagCondition& b = Flag(false);
  ConditionNot* notA = nullptr;
  ConditionOr* aOrB = nullptr;
  ConditionOr* empty = nullptr;
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("Combinators");
    notA = &o.AddComponent<ConditionNot>();
    notA->_condition = &a;
    aOrB = &o.AddComponent<ConditionOr>();
    aOrB->_conditions = {&a, &b};
    // Left without children on purpose: an Or over nothing is unreached, as in the operator table.
    empty = &o.AddComponent<ConditionOr>();
  });
  // With both flags false the answer is true AND false, so the component is off. Setting b makes
  // it true AND true, and setting a then makes it false AND true, off again.
  Rig rig = Controller({notA, aOrB}, ActivityConditionController::Operator::AND, false);
  Step();
  EXPECT_TRUE(notA->IsReached());
  EXPECT_FALSE(aOrB->IsReached());
  EXPECT_FALSE(empty->IsReached());
  EXPECT_FALSE(rig.switched->Enabled());

  b.Set(true);  // reaches the controller through the Or
  EXPECT_TRUE(rig.switched->Enabled());
  a.Set(true);  // through the Not
  EXPECT_FALSE(rig.switched->Enabled());
}

TEST_F(ConditionsTest, AControllerOutlivesADestroyedCondition) {
  FlagCondition& flag = Flag(true);
  // A true flag under OR makes the destruction visible: the answer can only become false if the
  // destroyed condition no longer counts.
  Rig rig = Controller({&flag}, ActivityConditionController::Operator::OR, false);
  Step();
  scene().Destroy(flag.gameObject());
  Step();
  EXPECT_FALSE(rig.controller->IsAcive());
  // The controller goes after its condition, so its own teardown has to cope with a condition that
  // is already gone.
  scene().Destroy(rig.controller->gameObject());
  Step();
}

TEST_F(ConditionsTest, TheMenuConditionRaisesOnlyWhenTheFirstMenuOpensAndTheLastCloses) {
  MenuManager* menus = nullptr;
  MenuOpenedCondition* open = nullptr;
  scene().Assemble([&] {
    menus = &scene().CreateObject("Menus").AddComponent<MenuManager>();
    open = &scene().CreateObject("MenuOpen").AddComponent<MenuOpenedCondition>();
  });
  Step();
  int raises = 0;
  Subscription s = open->ConditionChanged.Subscribe([&] { ++raises; });
  // Each pair is an opening or a closing and the raises expected so far. The count runs 1, 2, 1, 0
  // and stays at 0 for the stray close, so just the first opening and the fourth step raise.
  const std::vector<std::pair<bool, int>> steps = {{true, 1}, {true, 1}, {false, 1}, {false, 2}, {false, 2}};
  for (auto [opening, expected] : steps) {
    opening ? menus->OnMenuOpened() : menus->OnMenuClosed();
    EXPECT_EQ(raises, expected);
  }
  EXPECT_FALSE(open->IsReached());
  EXPECT_EQ(menus->OpenMenuCount(), 0);  // the stray close left the count at zero
}

TEST_F(ConditionsTest, InWaterIsUnreachedBeforeTheFirstReportAndRaisesOnEveryReport) {
  PlayerInWaterCondition* inWater = nullptr;
  scene().Assemble([&] { inWater = &scene().CreateObject("InWater").AddComponent<PlayerInWaterCondition>(); });
  EXPECT_FALSE(inWater->IsReached());
  int raises = 0;
  Subscription s = inWater->ConditionChanged.Subscribe([&] { ++raises; });
  // No frame has been stepped yet, so the condition must already be listening once Assemble
  // returns. The second report repeats the same value and is still passed on.
  AgentInWaterController::OnWaterStateChanged.Raise(true);
  AgentInWaterController::OnWaterStateChanged.Raise(true);
  EXPECT_TRUE(inWater->IsReached());
  EXPECT_EQ(raises, 2);
}

TEST_F(ConditionsTest, FullCapacityHoldsAtEquality) {
  UpgradesScriptable upgrades;
  upgrades.startCapacity = 3;
  // The upgrades are provided before PlayerParametersContainer is created, and the ASSERT further
  // down confirms that the capacity of 3 arrived.
  Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, upgrades);
  FullCapacityCondition* full = nullptr;
  DrownedStackController* stack = nullptr;
  scene().Assemble([&] {
    scene().CreateObject("Parameters").AddComponent<PlayerParametersContainer>();
    stack = &scene().CreateObject("Stack").AddComponent<DrownedStackController>();
    full = &scene().CreateObject("Full").AddComponent<FullCapacityCondition>();
  });
  Step();
  const int capacity = PlayerParametersContainer::CurrentCapacity();
  ASSERT_EQ(capacity, 3);
  int raises = 0;
  Subscription s = full->ConditionChanged.Subscribe([&] { ++raises; });
  // The answer is checked before each addition, so 0, 1 and 2 carried agents are not full and the
  // third, which makes the count equal to the capacity, is.
  for (int i = 0; i < capacity; ++i) {
    EXPECT_FALSE(full->IsReached()) << i;
    PulledAgent* agent = nullptr;
    scene().Assemble([&] { agent = &scene().CreateObject("Carried").AddComponent<PulledAgent>(); });
    stack->AddDrownedAgent(agent);
  }
  EXPECT_EQ(DrownedStackController::Count(), capacity);
  EXPECT_TRUE(full->IsReached());
  // At least one raise for each added agent is required; further raises are allowed.
  EXPECT_GE(raises, capacity);
}

TEST_F(ConditionsTest, ReanimationStaysReachedThroughARestartAndEndsExactlyAfterTheDelay) {
  RescuerAgent* rescuer = nullptr;
  PlayerReanimationProcessCondition* reanimating = nullptr;
  scene().Assemble([&] {
    // The rescuer sits on a child of the object tagged Player. The condition is assembled
    // afterwards and is handed no reference, so it has to find the rescuer by itself.
    GameObject& player = scene().CreateObject("Lifeguard");
    player.SetTag("Player");
    rescuer = &scene().CreateObject("Rig", &player).AddComponent<RescuerAgent>();
  });
  scene().Assemble(
      [&] { reanimating = &scene().CreateObject("Reanimating").AddComponent<PlayerReanimationProcessCondition>(); });
  std::vector<bool> seen;
  // Storing the answer at the moment of each raise checks both how often the condition raises and
  // what a listener would read then.
  Subscription s = reanimating->ConditionChanged.Subscribe([&] { seen.push_back(reanimating->IsReached()); });

  rescuer->ReanimationProccessStarted.Raise();
  StepSeconds(1.0);
  rescuer->ReanimationProccessEnded.Raise();
  StepSeconds(1.0);
  rescuer->ReanimationProccessStarted.Raise();  // again within the delay
  // The first end came at 1 second and the restart at 2. If the restart did not cancel the pending
  // end, the condition would turn unreached about half a second later, well within these 3
  // seconds, and a false would appear in the list.
  StepSeconds(3.0);
  EXPECT_TRUE(reanimating->IsReached());
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));  // never unreached in between

  rescuer->ReanimationProccessEnded.Raise();
  // The two waits bracket the delay: still reached 1.4 seconds after the end, no longer reached
  // after 1.6.
  StepSeconds(1.4);
  EXPECT_TRUE(reanimating->IsReached());
  StepSeconds(0.2);
  EXPECT_FALSE(reanimating->IsReached());
  EXPECT_EQ(seen.back(), false);
}

TEST_F(ConditionsTest, TheSpeedBoosterConditionIsFalseWithoutABoosterAndRaisesNothingAtFirstFrame) {
  SpeedBoosterActivityCondition* speed = nullptr;
  scene().Assemble([&] { speed = &scene().CreateObject("Speed").AddComponent<SpeedBoosterActivityCondition>(); });
  int raises = 0;
  Subscription s = speed->ConditionChanged.Subscribe([&] { ++raises; });
  Step(2);
  EXPECT_EQ(raises, 0);
  EXPECT_FALSE(speed->IsReached());
  SpeedBoosterActivityCondition::BoosterChanged.Raise();
  EXPECT_EQ(raises, 1);
}

TEST_F(ConditionsTest, AnimatorTriggersFollowEnabling) {
  Animator* animator = nullptr;
  AnimatorTriggerOnActivity* trigger = nullptr;
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("Marker");
    animator = &o.AddComponent<Animator>();
    trigger = &o.AddComponent<AnimatorTriggerOnActivity>();
  });
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  // One Active comes from the first enabling during assembly and one from switching back on; the
  // single Inactive belongs to the switch-off. No frame is needed for them.
  EXPECT_EQ(animator->TriggerCount("Active"), 2);
  EXPECT_EQ(animator->TriggerCount("Inactive"), 1);
}

}  // namespace
}  // namespace tw
