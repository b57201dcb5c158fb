/*
 * Builds a small navigable beach in the test scene and puts holiday-makers on it with fixed
 * walking and resting values. The constructor prepares the shared parameters and the stored
 * capacity. `BuildBeach()` then has to run before areas or NPCs are added, because it builds the
 * navigation mesh and creates the map that `AddArea()` writes to. NPCs made afterwards share one
 * parameter object with the fixture, so a test can tune it through `params`.
 */
#pragma once
#include <memory>
#include <string>

#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/NPCController.h"
#include "tests/support/game/GameTest.h"

namespace tw::testing {

// A small beach: sand at height 2 for z below 25, a slope into the sea, sea floor at -1.5 from
// z 35 on; 60 x 60. One ground area on the sand, one water area out at sea. Capacity 3.
class PopulationTest : public GameTest {
 protected:
  static constexpr float kSand = 2.0f;
  static constexpr float kSeaFloor = -1.5f;

  PopulationTest() {
    params = std::make_shared<NPCParameters_Data>();
    params->groundSpeed = 6;
    params->waterSpeed = 4;
    params->stoppingDistance = 0.5f;
    params->minIdleTimeOnGround = 0.5f;
    params->maxIdleTimeOnGround = 1.0f;
    params->minIdleTimeInWater = 0.5f;
    params->maxIdleTimeInWater = 1.0f;
    // Far longer than a test runs, so no swimmer drowns on its own; a test that needs it calls
    // `Drown()` itself.
    params->drowningTime = 1000;
    PlayerPrefs::SetInt("CapacityUpgradeLevel", 3);
  }

  void BuildBeach(bool withAreas = true) {
    NavMeshBuildInput input;
    NavMeshHeightGrid& g = input.heightGrid;
    // 61 samples a side enclose 60 cells, which gives the 60 x 60 beach.
    g.countX = g.countZ = 61;
    g.heights.resize(61 * 61);
    for (int z = 0; z <= 60; ++z)
      for (int x = 0; x <= 60; ++x)
        g.heights[size_t(z * 61 + x)] = z <= 25   ? kSand
                                        : z >= 35 ? kSeaFloor
                                                  : kSand + (kSeaFloor - kSand) * (z - 25) / 10.0f;
    EXPECT_TRUE(scene().System<NavMeshWorld>().Build(input));
    map = &scene().CreateObject("map").AddComponent<MapManager>();
    // Without areas `groundArea` and `waterArea` keep their null start values, so such a test must
    // not use them.
    if (withAreas) {
      groundArea = &AddArea(Location::Ground, {30, kSand, 12}, {12, 1, 6});
      waterArea = &AddArea(Location::Water, {30, kSeaFloor, 48}, {12, 1, 6});
    }
  }

  // Needs the map from `BuildBeach()`; before that `map` is null.
  MapArea& AddArea(Location location, Vec3 center, Vec3 halfSize) {
    auto& area = scene().CreateObject("area").AddComponent<MapArea>();
    area.location = location;
    area.transform().SetPosition(center);
    area.transform().SetLocalScale(halfSize);
    map->mapAreasList.push_back(&area);
    return area;
  }

  ObjectTemplate NpcTemplate(std::string name) {
    // The builder holds its own reference to the parameters instead of the fixture's `this`, so it
    // stays valid wherever the template is kept.
    std::shared_ptr<const NPCParameters_Data> data = params;
    return {std::move(name), [data](GameObject& o) {
              o.AddComponent<NavMeshAgent>();
              o.AddComponent<NPCController>().npcData = data;
            }};
  }

  NPCController& MakeNpc(Vec3 at, std::string name = "npc") {
    GameObject& o = scene().Instantiate(NpcTemplate(std::move(name)), at);
    return *o.GetComponent<NPCController>();
  }

  std::shared_ptr<NPCParameters_Data> params;
  MapManager* map = nullptr;
  MapArea* groundArea = nullptr;
  MapArea* waterArea = nullptr;
};

}  // namespace tw::testing
