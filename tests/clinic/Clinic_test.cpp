#include <gtest/gtest.h>

#include <vector>

#include "clinic/MedicineAgent.h"
#include "clinic/MedicineService.h"
#include "clinic/StateMachineAgent.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/presentation/Animator.h"
#include "tests/rescue/RescueRigFixture.h"

namespace tw {
namespace {

ObjectTemplate MedicTemplate() {
  return {"Medic", [](GameObject& o) {
            o.AddComponent<NavMeshAgent>();
            o.AddComponent<Animator>();
            o.AddComponent<MedicineAgent>();
            o.AddComponent<StateMachineAgent>();
          }};
}

// The rescue rig's beach with a clinic of two medics on the sand.
class ClinicTest : public testing::RescueRigTest {
 protected:
  void SetUp() override {
    RescueRigTest::SetUp();
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("Clinic");
      place = &scene().CreateObject("MedicsPlace", &o);
      place->transform().SetPosition({20, kSand, 20});
      clinic = &o.AddComponent<MedicineService>();
      clinic->_rootObject = place;
      clinic->_agentsPrefabs = {MedicTemplate(), MedicTemplate()};
    });
    Step();
    ASSERT_EQ(clinic->Agents().size(), 2u);
    for (const auto& m : clinic->Agents()) medics.push_back(m.Get());
  }

  // Holds the medics where a test puts them: no walking.
  void FreezeMedics() {
    for (MedicineAgent* m : medics) {
      m->gameObject().GetComponent<StateMachineAgent>()->SetEnabled(false);
      m->gameObject().GetComponent<NavMeshAgent>()->SetEnabled(false);
    }
  }

  // Takes a drowned swimmer at x (the clinic puts a medic on duty), throws it ashore and starts
  // its treatment (the medic goes off duty): the medic that was on duty.
  MedicineAgent* OneRescue(float x) {
    auto p = MakeSwimmer(x, /*drowned=*/true);
    MoveAway(x - 5);
    Touch(p);
    DrawIn();
    MedicineAgent* onDuty = clinic->Current();
    Ashore();
    ThrowAll();
    EXPECT_EQ(clinic->QueueLength(), 1);
    p.drownedAgent->StartReanimation();
    EXPECT_EQ(clinic->Current(), nullptr) << "nobody left: off duty";
    return onDuty;
  }

  GameObject* place = nullptr;
  MedicineService* clinic = nullptr;
  std::vector<MedicineAgent*> medics;
};

TEST_F(ClinicTest, TheMedicAtTheCursorStaysOnDutyWhileNearElseTheNextOneIsCalledHoweverFar) {
  SetCapacity(3);
  FreezeMedics();
  medics[0]->transform().SetPosition({15, kSand, 30});
  medics[1]->transform().SetPosition({12, kSand, 32});
  EXPECT_EQ(OneRescue(20), medics[0]);
  EXPECT_EQ(OneRescue(30), medics[0]) << "both near: the one at the cursor again";

  // The medic at the cursor is now 25 or more away from the lifeguard: the next one is called,
  // though it is farther still.
  medics[0]->transform().SetPosition({40, kSand, 45 - 25});
  medics[1]->transform().SetPosition({40 + 50, kSand, 0});
  EXPECT_EQ(OneRescue(40), medics[1]);
}

TEST_F(ClinicTest, ReEnablingTheClinicMakesNoSecondTeam) {
  clinic->SetEnabled(false);
  clinic->SetEnabled(true);
  Step();
  std::vector<MedicineAgent*> all;
  scene().FindObjectsOfType(all);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(clinic->Agents().size(), 2u);
}

TEST_F(ClinicTest, AMedicStandsWalksOrRunsByTheSquaredDistanceToItsTarget) {
  StateMachineAgent* legs = medics[0]->gameObject().GetComponent<StateMachineAgent>();
  NavMeshAgent* nav = medics[0]->gameObject().GetComponent<NavMeshAgent>();
  Animator* animator = medics[0]->gameObject().GetComponent<Animator>();
  struct Case {
    float squared;
    float vertical;
    bool stopped;
    float speed;
  };
  const Case cases[] = {{1.9f, 0, true, -1},  {2.1f, 0.5f, false, 4}, {9.9f, 0.5f, false, 4},
                        {10.1f, 1, false, 8}, {399, 1, false, 8},     {400, 1, false, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.squared);
    nav->Resume();
    nav->SetSpeed(1);
    const Vec3 at = medics[0]->transform().Position();
    legs->ResolveSpeed(at + Vec3(std::sqrt(c.squared), 0, 0));
    EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), c.vertical);
    EXPECT_EQ(nav->IsStopped(), c.stopped);
    if (c.speed > 0) {
      EXPECT_FLOAT_EQ(nav->Speed(), c.speed);
    }
  }
  legs->ResolveSpeed(std::nullopt);
  EXPECT_TRUE(nav->IsStopped());
}

}  // namespace
}  // namespace tw
