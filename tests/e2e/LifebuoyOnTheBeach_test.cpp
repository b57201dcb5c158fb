/*
 * Saves a drowning swimmer with a lifebuoy and checks that the reward arrives. The test waits for
 * a drowning swimmer, finds its lifebuoy component through a physics query, starts the throw along
 * a curve from the lifeguard, and steps until the wallet changes. The wallet's balance and the
 * listener for added money are both set up before the throw, so that what it pays can be told
 * apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "core/MoneyGlobalController.h"
#include "economy/BezierCurve.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "population/NPCController.h"
#include "population/NPCLifebuoyCollider.h"
#include "population/NPCLifebuoyComponent.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

// The shipped holiday-makers with their lifebuoys: found the way the booster will look for them,
// thrown to, saved, and paid into the wallet without the lifeguard going anywhere.
class LifebuoyOnTheBeach : public testing::BeachFixture {};

TEST_F(LifebuoyOnTheBeach, ADrowningSwimmerIsFoundByItsTargetVolumeSavedAndItsRewardReachesTheWallet) {
  LoadBeach(/*drownTest=*/true);
  NPCController* swimmer = nullptr;
  std::vector<NPCController*> npcs;
  // Gives up after 300 frames, five seconds of play.
  for (int i = 0; i < 60 * 5 && !swimmer; ++i) {
    Step();
    npcs.clear();
    scene().FindObjectsOfType(npcs);
    for (NPCController* npc : npcs)
      if (npc->NpcCurrentState() == NPCState::Drowning) swimmer = npc;
  }
  ASSERT_NE(swimmer, nullptr) << "the drown test made nobody drown";

  std::vector<Collider*> hits;
  // The mask holds a single layer, so colliders on other layers are left out of the hits.
  Physics::OverlapSphere(swimmer->transform().Position(), 2.0f, LayerMask::Bit(Layers::LifebuoyColliderNPC), hits);
  NPCLifebuoyComponent* lifebuoy = nullptr;
  // Another swimmer's volume can lie within the same 2 units, so a hit counts only if its
  // component sits on the object of this very swimmer.
  for (Collider* hit : hits)
    if (auto* target = hit->gameObject().GetComponent<NPCLifebuoyCollider>())
      if (target->ActualNpcLifebuoyComponent()->gameObject().GetComponent<NPCController>() == swimmer)
        lifebuoy = target->ActualNpcLifebuoyComponent();
  ASSERT_NE(lifebuoy, nullptr) << "the booster's search would not find the drowning swimmer";

  GameObject* lifeguard = scene().FindWithTag("Player");
  ASSERT_NE(lifeguard, nullptr);
  const int before = MoneyGlobalController::CurrentMoney();
  std::vector<std::string> reasons;
  Subscription added = MoneyGlobalController::OnMoneyAdded.Subscribe(
      [&](int, std::string_view reason) { reasons.emplace_back(reason); });
  const Vec3 from = lifeguard->transform().Position();
  const Vec3 to = lifebuoy->lifebuoyEndPosition();
  // The middle point is halfway along and 6 higher: from (0, 0, 0) to (10, 0, 20) it is (5, 6,
  // 10).
  lifebuoy->StartLifebuoyOperation(BezierCurve(from, (from + to) * 0.5f + Vec3{0, 6, 0}, to));
  ASSERT_TRUE(lifebuoy->lifebuoyCor.Running());

  // Ends at the first change of the balance or after 360 frames; on a timeout the next check
  // fails.
  for (int i = 0; i < 60 * 6 && MoneyGlobalController::CurrentMoney() == before; ++i) Step();
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), before + 10);
  // Comparing the whole list also shows that the reward was paid once and that no other income
  // came in.
  EXPECT_EQ(reasons, std::vector<std::string>{"saved_with_lifebuoy"});
  EXPECT_FALSE(swimmer->isDrowning || swimmer->isDrowned);
  EXPECT_NE(swimmer->NpcCurrentState(), NPCState::Drowning);
  EXPECT_FALSE(log().Contains("interraption"));
}

}  // namespace
}  // namespace tw
