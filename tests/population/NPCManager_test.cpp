#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/presentation/Camera.h"
#include "population/NPCManager.h"
#include "tests/population/PopulationFixture.h"

namespace tw {
namespace {

class NPCManagerTest : public testing::PopulationTest {
 protected:
  NPCManager& MakeManager(std::vector<std::string> templates, float drowningInterval = 1000,
                          float spawnInterval = 1000) {
    auto collection = std::make_shared<NPCCollection_Data>();
    for (auto& name : templates) collection->npcPrefabs.push_back(NpcTemplate(name));
    auto& manager = scene().CreateObject("npcs").AddComponent<NPCManager>();
    manager.npcCollectionData = collection;
    manager.nPCDrowningSettingsData = std::make_shared<NPCDrowningSettingsData>(drowningInterval, spawnInterval);
    return manager;
  }
  NPCController& DrowningSwimmer(float x) {
    NPCController& npc = MakeNpc({x, kSeaFloor, 45});
    npc.CheckGroundWater();
    npc.StartDrowning(NPCController::DrowingSource::Default);
    return npc;
  }
  static int CountNpcs(Scene& scene) {
    std::vector<NPCController*> all;
    scene.FindObjectsOfType(all);
    return static_cast<int>(all.size());
  }
};

TEST_F(NPCManagerTest, SchedulersPauseOnceMoreSwimmersThanTheCapacityAreInTrouble) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"});
  manager.randomNPCCanDrown = true;
  manager.newRandomNPCCanDrown = true;
  NPCController& first = DrowningSwimmer(20);
  DrowningSwimmer(25);
  DrowningSwimmer(30);
  DrowningSwimmer(35).Drown();
  Step();
  ASSERT_EQ(manager.drowningNPCList.size(), 3u);
  ASSERT_EQ(manager.drownedNPCList.size(), 1u);

  const float t1 = manager.elapsedTimeSinceLastDrowning, t2 = manager.elapsedTimeSinceLastSpawnedDrowning;
  Step(30);
  EXPECT_EQ(manager.elapsedTimeSinceLastDrowning, t1) << "capacity 3: four in trouble is the limit";
  EXPECT_EQ(manager.elapsedTimeSinceLastSpawnedDrowning, t2);

  first.StopDrowning();
  Step();
  ASSERT_EQ(manager.ActiveCount(), 3);
  Step(30);
  EXPECT_NEAR(manager.elapsedTimeSinceLastDrowning - t1, 30 / 60.0f, 0.02f) << "three in trouble: it runs";
  EXPECT_NEAR(manager.elapsedTimeSinceLastSpawnedDrowning - t2, 30 / 60.0f, 0.02f);
}

TEST_F(NPCManagerTest, WithNoIdleSwimmerTheNextOneIdleInTheWaterDrownsAtOnce) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"}, /*drowningInterval=*/0.2f);
  manager.randomNPCCanDrown = true;
  NPCController& npc = MakeNpc({30, kSand, 12});
  int publishedIdleInWater = -1;
  int frame = 0;
  auto sub = NPCController::OnAnyNPCStateChanged.Subscribe([&](NPCController* n, NPCState s) {
    if (n == &npc && s == NPCState::Idle && !n->onGround && publishedIdleInWater < 0) publishedIdleInWater = frame;
  });
  ASSERT_TRUE(StepUntil(
      [&] {
        ++frame;
        return publishedIdleInWater >= 0;
      },
      20.0));
  EXPECT_FALSE(npc.isDrowning);
  EXPECT_GT(manager.elapsedTimeSinceLastDrowning, 1.0f) << "the interval passed long ago with nobody to drown";
  Step();
  EXPECT_TRUE(npc.isDrowning) << "drowns at the manager's next frame";
  EXPECT_EQ(manager.elapsedTimeSinceLastDrowning, 0.0f);
  Step();
  EXPECT_EQ(manager.drowningNPCList.size(), 1u);
  EXPECT_TRUE(manager.idleInWaterNPC.empty());
}

TEST_F(NPCManagerTest, TwoSuccessiveNPCsNeverShareATemplate) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B", "C"});
  Step();
  std::vector<NPCController*> announced;
  auto sub = manager.OnNewNPCSpawned.Subscribe([&](NPCController* n) { announced.push_back(n); });
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    NPCController* npc = manager.SpawnNewDrowningNPCInMapArea(*waterArea);
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->isDrowning);
    names.push_back(npc->gameObject().Name());
  }
  for (size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]) << "spawn " << i;
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
  EXPECT_EQ(announced.size(), 40u);
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), 80) << "a tutorial swimmer counts twice";
  EXPECT_EQ(announced.back()->Agent()->AvoidancePriority(), 39);
}

TEST_F(NPCManagerTest, ASingleTemplateMakesEveryNPC) {
  BuildBeach();
  NPCManager& manager = MakeManager({"Only"});
  Step();
  for (int i = 0; i < 5; ++i) {
    NPCController* npc = manager.SpawnNewDrowningNPCInMapArea(*waterArea);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->gameObject().Name(), "Only");
  }
  EXPECT_EQ(log().Count("again"), 0);
}

TEST_F(NPCManagerTest, ASpawnPointOffTheMeshIsRefused) {
  BuildBeach();
  NPCManager& manager = MakeManager({"A", "B"});
  MapArea& far = AddArea(Location::Water, {200, kSeaFloor, 200}, {1, 1, 1});
  Step();
  EXPECT_EQ(manager.SpawnNewDrowningNPCInMapArea(far), nullptr);
  EXPECT_TRUE(log().Contains("Can`t spawn new NPC at given position: (200.00, -2.50, 200.00)", LogLevel::Warning));
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), 0);
  EXPECT_EQ(CountNpcs(scene()), 0);
}

TEST_F(NPCManagerTest, TheStoredPopulationIsCreatedAtStartAndNotCounted) {
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 3);
  BuildBeach();
  NPCController& placed = MakeNpc({30, kSand, 10}, "placed");
  NPCManager& manager = MakeManager({"A", "B"});
  EXPECT_EQ(manager.PrespawnedNPCAmount(), 3);
  Step();
  EXPECT_EQ(CountNpcs(scene()), 4);
  ASSERT_EQ(manager.activeNPCControllers.size(), 1u);
  EXPECT_EQ(manager.activeNPCControllers[0], &placed);
  EXPECT_EQ(placed.Agent()->AvoidancePriority(), 3) << "after the three made at start";
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount"), 3);
  EXPECT_EQ(NPCManager::Instance(), &manager);
}

TEST_F(NPCManagerTest, NewDrowningSwimmersAppearOnlyOffScreen) {
  PlayerPrefs::SetInt("CapacityUpgradeLevel", 50);  // room for everyone made here
  BuildBeach();
  MapArea& outOfView = AddArea(Location::Water, {52, kSeaFloor, 52}, {2, 1, 2});
  auto& cameraObject = scene().CreateObject("camera");
  cameraObject.transform().SetPosition({30, 40, 48});
  cameraObject.AddComponent<Camera>().orthographicSize = 5;
  NPCManager& manager = MakeManager({"A", "B"}, 1000, /*spawnInterval=*/0.1f);
  manager.newRandomNPCCanDrown = true;
  std::vector<NPCController*> made;
  auto sub = manager.OnNewNPCSpawned.Subscribe([&](NPCController* n) { made.push_back(n); });
  StepSeconds(0.5);
  ASSERT_GE(made.size(), 3u);
  for (NPCController* npc : made) {
    EXPECT_GT(npc->transform().Position().x, 45.0f) << "never in the area the camera sees";
    EXPECT_TRUE(npc->isDrowning);
  }
  (void)outOfView;

  // With every open water area in view, nothing is made and the manager says why.
  cameraObject.GetComponent<Camera>()->orthographicSize = 50;
  made.clear();
  StepSeconds(0.5);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(log().Contains("no area off screen", LogLevel::Warning));
}

}  // namespace
}  // namespace tw
