#include <gtest/gtest.h>

#include <vector>

#include "population/DrowingAgentsObserver.h"
#include "population/NPCManager.h"
#include "tests/population/PopulationFixture.h"

namespace tw {
namespace {

class DrowingAgentsObserverTest : public testing::PopulationTest {
 protected:
  static std::vector<NPCController*> Collect(const DrowingAgentsObserver::AgentsView& view) {
    std::vector<NPCController*> out;
    for (NPCController* npc : view) out.push_back(npc);
    return out;
  }
};

TEST_F(DrowingAgentsObserverTest, NearAndFarAreStrictAndReadWhenWalked) {
  auto& observer = scene().CreateObject("observer").AddComponent<DrowingAgentsObserver>();
  EXPECT_EQ(DrowingAgentsObserver::Instance(), &observer);
  EXPECT_FALSE(observer.NearAgents()) << "no population manager: nothing at all";
  EXPECT_TRUE(Collect(observer.FarAgents()).empty());

  BuildBeach();
  auto& lifeguard = scene().CreateObject("lifeguard");
  lifeguard.SetTag("Player");
  lifeguard.transform().SetPosition({5, kSeaFloor, 45});
  auto& manager = scene().CreateObject("npcs").AddComponent<NPCManager>();
  std::vector<NPCController*> swimmers;
  for (float x : {10.0f, 25.0f, 40.0f, 55.0f}) {
    NPCController& npc = MakeNpc({x, kSeaFloor, 45});
    npc.CheckGroundWater();
    npc.StartDrowning(NPCController::DrowingSource::Default);
    swimmers.push_back(&npc);
  }
  MakeNpc({30, kSeaFloor, 50}, "swimming, not drowning");
  Step();
  ASSERT_EQ(manager.DrowningNPCList().size(), 4u);

  // A swimmer exactly at either distance belongs to neither list.
  const Vec3 guard = lifeguard.transform().Position();
  observer._nearDist = Vec3::Distance(swimmers[1]->transform().Position(), guard);
  observer._farDist = Vec3::Distance(swimmers[2]->transform().Position(), guard);
  EXPECT_EQ(Collect(observer.NearAgents()), (std::vector<NPCController*>{swimmers[0]}));
  EXPECT_EQ(Collect(observer.FarAgents()), (std::vector<NPCController*>{swimmers[3]}));

  // The view measures when it is walked, not when it was asked for.
  auto near = observer.NearAgents();
  lifeguard.transform().SetPosition({55, kSeaFloor, 45});
  EXPECT_EQ(Collect(near), (std::vector<NPCController*>{swimmers[2], swimmers[3]}));

  // Taken by the lifeguard, a swimmer rests its controller and keeps its state in the lists,
  // but it is no longer one to go for.
  swimmers[3]->SetEnabled(false);
  EXPECT_EQ(Collect(near), (std::vector<NPCController*>{swimmers[2]}));
  EXPECT_EQ(manager.DrowningNPCList().size(), 4u) << "it still counts against the capacity";
}

}  // namespace
}  // namespace tw
