#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

namespace tw {
namespace {

struct Report {
  std::string name;
  int number;
  std::string levelName;
  bool operator==(const Report&) const = default;
};

class MapManagerTest : public testing::EngineTest {
 protected:
  struct Areas {
    MapArea* ground0;
    MapArea* water0;
    MapArea* ground1;
    MapArea* water1;
    MapArea* shore2;
    MapArea* water2;
  };

  // Three zones, two areas each, laid out as the designer would, then one frame so the manager starts.
  MapManager& BuildMap(Areas& areas, const std::function<void(Areas&)>& beforeFirstFrame = {}) {
    reports.clear();
    metrics.clear();
    subs.Clear();
    subs += MapManager::OnZoneAnalyticsEvent.Subscribe([this](std::string_view name, int number, std::string_view id) {
      reports.push_back({std::string(name), number, std::string(id)});
    });
    subs += MapManager::OnZoneMaxMetric.Subscribe([this](std::string_view name, int value) {
      EXPECT_EQ(name, "last_area");
      metrics.push_back(value);
    });
    auto& manager = scene().CreateObject("map").AddComponent<MapManager>();
    auto add = [&](Location location, int zone) {
      auto& area = scene().CreateObject("area").AddComponent<MapArea>();
      area.location = location;
      area.areaGroupIndex = zone;
      manager.mapAreasList.push_back(&area);
      return &area;
    };
    areas.ground0 = add(Location::Ground, 0);
    areas.water0 = add(Location::Water, 0);
    areas.ground1 = add(Location::Ground, 1);
    areas.water1 = add(Location::Water, 1);
    areas.shore2 = add(Location::GroundWater, 2);
    areas.water2 = add(Location::Water, 2);
    if (beforeFirstFrame) beforeFirstFrame(areas);
    Step();
    return manager;
  }

  static bool Has(const MapManager::AreaList& list, const MapArea* area) {
    for (auto& r : list)
      if (r == area) return true;
    return false;
  }

  std::vector<Report> reports;
  std::vector<int> metrics;
  Subscriptions subs;
};

TEST_F(MapManagerTest, FirstStartOpensOnlyTheFirstZone) {
  Areas a;
  MapManager& map = BuildMap(a);
  EXPECT_EQ(MapManager::Instance(), &map);
  EXPECT_EQ(reports, (std::vector<Report>{{"level_started", 1, "area1"}}));
  EXPECT_EQ(metrics, (std::vector<int>{1}));
  EXPECT_EQ(map.LastOpenZone(), 0);
  ASSERT_EQ(map.MapZonesList().size(), 3u);
  EXPECT_TRUE(map.HasClosedZones());

  // Areas start open in the scene; the zones behind the first one are closed at start.
  EXPECT_FALSE(a.ground1->IsAccessable());
  EXPECT_TRUE(Has(map.ClosedAreasList(), a.ground1));
  EXPECT_TRUE(Has(map.GroundAreasList(), a.ground1));
  EXPECT_FALSE(Has(map.OpenGroundAreasList(), a.ground1));
  EXPECT_TRUE(Has(map.OpenGroundAreasList(), a.ground0));
  EXPECT_EQ(map.OpenWaterAreasList().size(), 1u);
  EXPECT_EQ(map.OpenAreasList().size(), 2u);
  EXPECT_EQ(map.ClosedAreasList().size(), 4u);
  EXPECT_EQ(map.GroundWaterAreasList().size(), 1u);
  EXPECT_EQ(map.WaterAreasList().size(), 3u);
}

TEST_F(MapManagerTest, OpeningZonesOneByOneUntilNoneIsLeft) {
  Areas a;
  MapManager& map = BuildMap(a);
  reports.clear();
  metrics.clear();

  map.OpenNextClosedZone();
  EXPECT_EQ(reports, (std::vector<Report>{{"level", 1, "area1"}, {"level_started", 2, "area2"}}));
  EXPECT_EQ(metrics, (std::vector<int>{2}));
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenedZoneIndex", -1), 1);
  EXPECT_TRUE(Has(map.OpenWaterAreasList(), a.water1));
  EXPECT_TRUE(Has(map.OpenGroundAreasList(), a.ground1));
  EXPECT_FALSE(Has(map.OpenAreasList(), a.water2));

  reports.clear();
  map.OpenNextClosedZone();
  EXPECT_EQ(reports, (std::vector<Report>{{"level", 2, "area2"}, {"level_started", 3, "area3"}}));
  EXPECT_EQ(map.LastOpenZone(), 2);
  EXPECT_FALSE(map.HasClosedZones());
  EXPECT_TRUE(map.ClosedAreasList().empty());
  EXPECT_EQ(map.OpenWaterAreasList().size(), 3u);

  reports.clear();
  metrics.clear();
  map.OpenNextClosedZone();
  EXPECT_TRUE(log().Contains("No more zones to open", LogLevel::Warning));
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(metrics.empty());
  EXPECT_EQ(map.LastOpenZone(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenedZoneIndex", -1), 2);
}

TEST_F(MapManagerTest, ARestartRestoresTheOpenedZonesBeforeAnyoneReadsThem) {
  {
    Areas a;
    BuildMap(a).OpenNextClosedZone();
  }
  Restart();
  // Read at the first frame by a component started after the manager, as walkers do.
  struct Reader : Component {
    bool seen = false;
    MapArea* area = nullptr;
    void Start() override {
      MapManager* map = MapManager::Instance();
      seen = map && map->LastOpenZone() == 1 && area->IsAccessable();
    }
  };
  Reader* reader = nullptr;
  Areas a;
  BuildMap(a, [&](Areas& areas) {
    reader = &scene().CreateObject("reader").AddComponent<Reader>();
    reader->area = areas.water1;
  });
  const bool seenOpen = reader->seen;
  EXPECT_TRUE(seenOpen);
  EXPECT_TRUE(reports.empty()) << "a later start sends no zone-started event";
  EXPECT_EQ(metrics, (std::vector<int>{2}));
  EXPECT_TRUE(Has(MapManager::Instance()->OpenWaterAreasList(), a.water1));
  EXPECT_FALSE(Has(MapManager::Instance()->OpenWaterAreasList(), a.water2));
}

TEST_F(MapManagerTest, RandomPositionsStayInsideTheRectangle) {
  auto& area = scene().CreateObject("area").AddComponent<MapArea>();
  area.transform().SetPosition({10, -1, 20});
  area.transform().SetLocalScale({3, 1, 5});
  for (int i = 0; i < 200; ++i) {
    const Vec3 p = area.GetRandomPositionInsideArea();
    ASSERT_LE(std::fabs(p.x - 10), 3.0f);
    ASSERT_LE(std::fabs(p.z - 20), 5.0f);
    ASSERT_EQ(p.y, -1.0f);
  }
}

}  // namespace
}  // namespace tw
