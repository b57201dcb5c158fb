#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/FlatGround.h"

namespace tw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An area (a trigger box 2 x 2 x 2 at the origin) and a walker (a solid sphere) that the tests move.
class TriggerContactsTest : public EngineTest {
 protected:
  TriggerContactsTest() {
    area = &scene().CreateObject("area");
    areaBox = &area->AddComponent<BoxCollider>(Vec3{2, 2, 2});
    areaBox->isTrigger = true;
    area->AddComponent<TriggerRecorder>(log);
    walker = &scene().CreateObject("walker");
    walker->transform().SetPosition({-5, 0, 0});
    walkerSphere = &walker->AddComponent<SphereCollider>(0.5f);
    walker->AddComponent<TriggerRecorder>(log);
  }

  void MoveWalker(float x) { walker->transform().SetPosition({x, 0, 0}); }
  // One physics step; returns what was logged during it.
  std::vector<std::string> Step1() {
    log.clear();
    StepPhysics();
    return log;
  }

  std::vector<std::string> log;
  GameObject* area = nullptr;
  BoxCollider* areaBox = nullptr;
  GameObject* walker = nullptr;
  SphereCollider* walkerSphere = nullptr;
};

TEST_F(TriggerContactsTest, WalkingThroughGivesEnterStayExitOnBothSides) {
  std::vector<std::vector<std::string>> perStep;
  for (float x : {-3.0f, -1.2f, 0.0f, 1.2f, 3.0f, 4.0f}) {
    MoveWalker(x);
    perStep.push_back(Step1());
  }
  EXPECT_THAT(perStep[0], IsEmpty());
  EXPECT_THAT(perStep[1], ElementsAre("area enter walker", "walker enter area"));
  EXPECT_THAT(perStep[2], ElementsAre("area stay walker", "walker stay area"));
  EXPECT_THAT(perStep[3], ElementsAre("area stay walker", "walker stay area"));
  EXPECT_THAT(perStep[4], ElementsAre("area exit walker", "walker exit area"));
  EXPECT_THAT(perStep[5], IsEmpty());
  EXPECT_EQ(scene().System<PhysicsWorld>().ContactCount(), 0);
}

TEST_F(TriggerContactsTest, StoppingInsideStaysEveryStep) {
  MoveWalker(0.5f);
  EXPECT_THAT(Step1(), ElementsAre("area enter walker", "walker enter area"));
  for (int i = 0; i < 5; ++i) EXPECT_THAT(Step1(), ElementsAre("area stay walker", "walker stay area")) << i;
}

TEST_F(TriggerContactsTest, DisablingTheColliderInsideExitsAtOnceAndReentersWhenEnabledAgain) {
  MoveWalker(0);
  Step1();
  log.clear();
  walkerSphere->SetEnabled(false);
  EXPECT_THAT(log, ElementsAre("area exit walker", "walker exit area"));
  EXPECT_THAT(Step1(), IsEmpty());
  walkerSphere->SetEnabled(true);
  EXPECT_THAT(Step1(), ElementsAre("area enter walker", "walker enter area"));
}

TEST_F(TriggerContactsTest, DeactivatingTheObjectInsideTellsTheOtherSide) {
  MoveWalker(0);
  Step1();
  log.clear();
  walker->SetActive(false);
  // The walker's components are switched off with it, so only the area hears it, whatever the
  // order of the walker's components.
  EXPECT_THAT(log, ElementsAre("area exit walker"));
  EXPECT_THAT(Step1(), IsEmpty());
  walker->SetActive(true);
  EXPECT_THAT(Step1(), ElementsAre("area enter walker", "walker enter area"));
}

TEST_F(TriggerContactsTest, DestroyingTheObjectInsideExitsTheOtherSideAndNeverCallsItAgain) {
  MoveWalker(0);
  Step1();
  Ref<GameObject> gone = walker;
  log.clear();
  Destroy(*walker);
  StepPhysics();  // the step of this frame still sees it; the frame's end destroys it
  EXPECT_FALSE(gone);
  // An object on its way out hears nothing more; the area gets its exit.
  EXPECT_THAT(log, ElementsAre("area stay walker", "area exit walker"));
  EXPECT_THAT(Step1(), IsEmpty());
  EXPECT_EQ(scene().System<PhysicsWorld>().ContactCount(), 0);
}

TEST_F(TriggerContactsTest, DestroyingTheTriggerItselfInsideExitsTheWalker) {
  MoveWalker(0);
  Step1();
  log.clear();
  Destroy(*areaBox);
  StepPhysics();
  EXPECT_THAT(log, ElementsAre("area stay walker", "walker stay area", "area exit walker", "walker exit area"));
  EXPECT_THAT(Step1(), IsEmpty());
}

TEST_F(TriggerContactsTest, TwoSolidCollidersReportNothingTwoTriggersPairOnce) {
  areaBox->isTrigger = false;
  MoveWalker(0);
  EXPECT_THAT(Step1(), IsEmpty());
  areaBox->isTrigger = true;
  walkerSphere->isTrigger = true;
  EXPECT_THAT(Step1(), ElementsAre("area enter walker", "walker enter area"));
}

TEST_F(TriggerContactsTest, CollidersOfOneObjectOrOneBodyNeverPair) {
  auto& extra = area->AddComponent<SphereCollider>(0.5f);
  extra.isTrigger = true;
  GameObject& child = scene().CreateObject("child", area);
  child.AddComponent<SphereCollider>(0.5f);
  child.AddComponent<TriggerRecorder>(log);
  area->AddComponent<Rigidbody>().isKinematic = true;
  EXPECT_THAT(Step1(), IsEmpty());
}

TEST_F(TriggerContactsTest, ContactsReachTheBodyObjectOfAChildCollider) {
  // The walker's sphere moves to a child; the body on the walker still hears the contact.
  GameObject& hand = scene().CreateObject("hand", walker);
  hand.AddComponent<SphereCollider>(0.5f);
  walkerSphere->SetEnabled(false);
  walker->AddComponent<Rigidbody>().isKinematic = true;
  MoveWalker(0);
  EXPECT_THAT(Step1(), ElementsAre("area enter hand", "walker enter area"));
}

// Disables its own collider when something enters, as a pick-up does.
class DisableOnEnter : public Component {
 public:
  explicit DisableOnEnter(std::vector<std::string>& log) : log_(&log) {}
  void OnTriggerEnter(Collider&) override {
    log_->push_back(gameObject().Name() + " disables its collider");
    gameObject().GetComponent<Collider>()->SetEnabled(false);
    // Registering more colliders in the middle of the delivery is fine too.
    for (int i = 0; i < 50; ++i) {
      GameObject& late = scene().CreateObject("late");
      late.transform().SetPosition({100.0f + i, 0, 0});
      late.AddComponent<SphereCollider>().isTrigger = true;
    }
  }

 private:
  std::vector<std::string>* log_;
};

TEST_F(TriggerContactsTest, AHandlerEndingTheContactStopsTheRestOfItsDelivery) {
  // The walker is the older side, so it hears the enter first and ends the contact in it: the
  // pickup never hears the enter, so it gets no exit either.
  GameObject& pickup = scene().CreateObject("pickup");
  pickup.AddComponent<BoxCollider>().isTrigger = true;
  pickup.AddComponent<TriggerRecorder>(log);
  walker->AddComponent<DisableOnEnter>(log);
  areaBox->SetEnabled(false);
  MoveWalker(0);
  EXPECT_THAT(Step1(), ElementsAre("walker enter pickup", "walker disables its collider", "walker exit pickup"));
  EXPECT_THAT(Step1(), IsEmpty());
}

TEST_F(TriggerContactsTest, DisabledComponentsHearContactsToo) {
  // A switched-off behaviour still learns of contacts (so it can switch itself on in answer);
  // a deactivated object hears nothing.
  MoveWalker(0);
  walker->GetComponent<TriggerRecorder>()->SetEnabled(false);
  EXPECT_THAT(Step1(), ElementsAre("area enter walker", "walker enter area"));
  EXPECT_THAT(Step1(), ElementsAre("area stay walker", "walker stay area"));
}

// Logs its physics step and, when told, moves its object there, as the lifeguard's controller does.
class StepMover : public Component {
 public:
  explicit StepMover(std::vector<std::string>& log) : log_(&log) {}
  void FixedUpdate() override {
    log_->push_back(gameObject().Name() + " step");
    if (moveTo) transform().SetPosition(*moveTo);
    moveTo.reset();
  }
  std::optional<Vec3> moveTo;

 private:
  std::vector<std::string>* log_;
};

TEST_F(TriggerContactsTest, ContactsComeAfterEveryComponentsStepAndSeeItsMoves) {
  auto& walkerMover = walker->AddComponent<StepMover>(log);
  area->AddComponent<StepMover>(log);
  walkerMover.moveTo = Vec3{0, 0, 0};
  EXPECT_THAT(Step1(), ElementsAre("area step", "walker step", "area enter walker", "walker enter area"));
  walkerMover.moveTo = Vec3{5, 0, 0};
  EXPECT_THAT(Step1(), ElementsAre("area step", "walker step", "area exit walker", "walker exit area"));
}

TEST_F(TriggerContactsTest, ATriggerTouchingTheGroundGetsAContactWithIt) {
  areaBox->SetEnabled(false);
  auto& field = AddFlatHeightfield(scene(), "ground", 10, 10);
  GameObject& ball = scene().CreateObject("ball");
  ball.AddComponent<SphereCollider>(0.5f).isTrigger = true;
  ball.AddComponent<TriggerRecorder>(log);
  ball.transform().SetPosition({3, 2, 3});
  EXPECT_THAT(Step1(), IsEmpty());
  ball.transform().SetPosition({3, 0.4f, 3});
  EXPECT_THAT(Step1(), ElementsAre("ball enter ground"));
  field.contactsWithTriggers = false;
  EXPECT_THAT(Step1(), ElementsAre("ball exit ground"));
}

struct ShapePairCase {
  const char* name;
  Vec3 walkerAt;
  bool touching;
};

class TriggerShapesTest : public EngineTest, public ::testing::WithParamInterface<ShapePairCase> {};

TEST_P(TriggerShapesTest, CapsuleTriggerAgainstRotatedBox) {
  // A lying capsule (along x, 4 long, radius 0.5) and a box turned 45 degrees about y.
  std::vector<std::string> log;
  GameObject& capsule = scene().CreateObject("capsule");
  capsule.AddComponent<CapsuleCollider>(0.5f, 4.0f, 0).isTrigger = true;
  capsule.AddComponent<TriggerRecorder>(log);
  GameObject& box = scene().CreateObject("box");
  box.AddComponent<BoxCollider>(Vec3{1, 1, 1});
  box.transform().SetRotation(Quat::Euler(0, 45, 0));
  box.transform().SetPosition(GetParam().walkerAt);
  StepPhysics();
  EXPECT_EQ(!log.empty(), GetParam().touching) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerShapesTest,
                         ::testing::Values(ShapePairCase{"beside the end cap", {2.0f + 0.70f, 0, 0}, true},
                                           ShapePairCase{"just past the end cap", {2.0f + 0.72f, 0, 0}, false},
                                           ShapePairCase{"over the middle", {0, 0.5f + 0.5f - 0.01f, 0}, true},
                                           ShapePairCase{"above the middle", {0, 0.5f + 0.5f + 0.01f, 0}, false},
                                           ShapePairCase{"corner toward the side", {1.0f, 0, 0.5f + 0.70f}, true},
                                           ShapePairCase{"clear of the side", {1.0f, 0, 0.5f + 0.72f}, false}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (auto& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace tw::testing
