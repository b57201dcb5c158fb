/*
 * Checks when a swimmer left drowned on the beach gets a direction indicator, and what the counter
 * of carried swimmers shows. The tests set a swimmer's state by hand and raise events such as
 * LandedOnBeach directly, so no rescue has to be played out. Simulated time moves only through the
 * step calls, and the resolver's wait is judged by whether the manager can find an indicator for
 * that NPCController. The second fixture extends the first with a real stack and a counter, and
 * drives the counter through stack changes and the puller's static events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "interface/DirectionIndicatorManager.h"
#include "interface/DorwnedNpcIdleIndicatorResolver.h"
#include "interface/DrownedCountUIController.h"
#include "interface/DrowningNPCUIDirectionIndicatorController.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCController.h"
#include "progression/UpgradesScriptable.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedPuller.h"
#include "rescue/DrownedStackController.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/IndicatorStage.h"

namespace tw {
namespace {

ObjectTemplate DrownedTemplate() {
  return {"Drowned", [](GameObject& o) {
            o.AddComponent<RectTransform>().sizeDelta = {100, 100};
            o.AddComponent<DrowningNPCUIDirectionIndicatorController>();
          }};
}

// A camera, the lifeguard, the indicators' manager, and swimmers whose state is set by hand.
class DrownedIndicators : public testing::GameTest {
 protected:
  void SetUp() override {
    GameObject& area = *testing::BuildIndicatorStage(scene(), "indicators").area;
    manager = &area.AddComponent<DirectionIndicatorManager>();
    manager->drownedNPCDirectionIndicatorPrefab = DrownedTemplate();
  }
  // A swimmer lying drowned (or not) on the sand, with its agent and the idle resolver.
  NPCController& MakeSwimmer(bool drowned) {
    GameObject& o = scene().CreateObject("swimmer");
    o.transform().SetPosition({3, 0, 2});
    auto& npc = o.AddComponent<NPCController>();
    auto data = std::make_shared<NPCParameters_Data>();
    // This is not the wait before the indicator: the tests below expect that one to end at 20 s,
    // not 30.
    data->drowningTime = 30;
    npc.npcData = data;
    npc.npcCurrentState = drowned ? NPCState::Drowned : NPCState::Idle;
    npc.SetEnabled(false);  // carried and thrown, its controller rests
    o.AddComponent<DrownedAgent>();
    o.AddComponent<DorwnedNpcIdleIndicatorResolver>().drownedNPCDirectionIndicatorPrefab = DrownedTemplate();
    // The step comes once every component is in place, so a test receives a swimmer that has
    // already lived through a frame.
    Step();
    return npc;
  }
  // Expects a swimmer from MakeSwimmer, which adds the agent; the lookup result is dereferenced
  // directly.
  DrownedAgent& Agent(NPCController& npc) { return *npc.gameObject().GetComponent<DrownedAgent>(); }

  DirectionIndicatorManager* manager = nullptr;
};

TEST_F(DrownedIndicators, ADrownedSwimmerLeftOnTheBeachGetsItsIndicatorOnlyAfterItsTime) {
  NPCController& npc = MakeSwimmer(true);
  Agent(npc).LandedOnBeach.Raise();
  // The two waits bracket the 20 s mark: nothing at 19.5 s, an indicator at 20.5 s. Half a second
  // on either side leaves room for frame rounding.
  StepSeconds(19.5);
  EXPECT_EQ(manager->FindIndicator(&npc), nullptr) << "not before its 20 s";
  StepSeconds(1.0);
  UIDirectionIndicatorControllerBase* indicator = manager->FindIndicator(&npc);
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->GetTarget(), &npc.gameObject());

  // No step follows the raise, so the indicator has to be gone by the time the event returns.
  Agent(npc).ReanimationStarted.Raise();
  EXPECT_EQ(manager->FindIndicator(&npc), nullptr) << "the reanimation removes it";
}

TEST_F(DrownedIndicators, AReanimationStartedInTimeOrASavedSwimmerLandingShowsNoIndicator) {
  NPCController& drowned = MakeSwimmer(true);
  Agent(drowned).LandedOnBeach.Raise();
  StepSeconds(5);
  Agent(drowned).ReanimationStarted.Raise();
  // By now 35 s have passed since the landing and 30 s since the reanimation began, so a wait that
  // had merely been restarted would also have run out and shown itself.
  StepSeconds(30);
  EXPECT_EQ(manager->FindIndicator(&drowned), nullptr);

  NPCController& saved = MakeSwimmer(false);
  Agent(saved).LandedOnBeach.Raise();
  // Checked before any time passes: landing alive must not start the wait at all, rather than
  // start it and discard the result.
  EXPECT_FALSE(saved.gameObject().GetComponent<DorwnedNpcIdleIndicatorResolver>()->IsWaiting());
  StepSeconds(25);
  EXPECT_EQ(manager->FindIndicator(&saved), nullptr) << "only a drowned swimmer needs one";
}

TEST_F(DrownedIndicators, SwitchedOffTheResolverStopsWaiting) {
  NPCController& npc = MakeSwimmer(true);
  auto* resolver = npc.gameObject().GetComponent<DorwnedNpcIdleIndicatorResolver>();
  Agent(npc).LandedOnBeach.Raise();
  EXPECT_TRUE(resolver->IsWaiting());
  // Disabling has to cancel the wait at once, and the 25 s that follow outlast the 20 s it would
  // have needed.
  resolver->SetEnabled(false);
  EXPECT_FALSE(resolver->IsWaiting());
  StepSeconds(25);
  EXPECT_EQ(manager->FindIndicator(&npc), nullptr);
}

// The carried count beside a real stack.
class CarriedCount : public DrownedIndicators {
 protected:
  void SetUp() override {
    // The base set-up runs first because the object tagged Player must already be in the scene
    // when it is looked up below.
    DrownedIndicators::SetUp();
    auto upgrades = std::make_shared<UpgradesScriptable>();
    upgrades->startCapacity = 3;
    scene().FindWithTag("Player")->AddComponent<PlayerParametersContainer>().upgradesSettings = upgrades;
    GameObject& stackObject = scene().CreateObject("stack");
    stack = &stackObject.AddComponent<DrownedStackController>();
    GameObject& counter = scene().CreateObject("counter");
    // The content is a child of the counter, so hiding it leaves the controller's own object
    // active and able to show it again.
    GameObject& shown = scene().CreateObject("content", &counter);
    label = &shown.AddComponent<Label>();
    count = &counter.AddComponent<DrownedCountUIController>();
    count->content = &shown;
    count->text = label;
    Step();
  }
  bool Shown() { return count->content->ActiveSelf(); }

  DrownedStackController* stack = nullptr;
  DrownedCountUIController* count = nullptr;
  Label* label = nullptr;
};

TEST_F(CarriedCount, FollowsTheStackReadsFullAtCapacityAndHidesWhileThrowing) {
  EXPECT_FALSE(Shown()) << "nobody carried";
  const int capacity = PlayerParametersContainer::CurrentCapacity();
  ASSERT_EQ(capacity, 3);
  std::vector<DrownedAgent*> carried;
  // With a capacity of 3 the label reads "1/3", then "2/3", and "FULL" instead of "3/3".
  for (int i = 1; i <= capacity; ++i) {
    NPCController& npc = MakeSwimmer(false);
    carried.push_back(&Agent(npc));
    stack->AddDrownedAgent(carried.back());
    ASSERT_TRUE(Shown());
    if (i < capacity) {
      EXPECT_EQ(label->Text(), std::to_string(i) + "/" + std::to_string(capacity));
    } else {
      EXPECT_EQ(label->Text(), "FULL");
    }
  }
  // The puller's events are static, so they can be raised without a puller in the scene.
  DrownedPuller::ThrowingSequenceStarted.Raise();
  EXPECT_FALSE(Shown()) << "hidden during the throw";
  // The count drops from 3 to 2 here, a change that would normally refresh the label but must not
  // reveal it during a throw.
  stack->PullDrownedAgent();
  EXPECT_FALSE(Shown()) << "still throwing";
  DrownedPuller::ThrowingSequenceFinished.Raise();
  EXPECT_FALSE(Shown()) << "the end of the throw alone does not show it";
  // Takes off the two swimmers still carried; the loop ends when a pull returns nothing.
  while (stack->PullDrownedAgent()) {
  }
  EXPECT_FALSE(Shown()) << "empty";
  stack->AddDrownedAgent(carried.front());
  EXPECT_TRUE(Shown()) << "the next count change shows it again";
  EXPECT_EQ(label->Text(), "1/" + std::to_string(capacity));
}

}  // namespace
}  // namespace tw
