/*
 * Builds a map of three zones and checks what a first start, opening zones, a restart and an
 * out-of-range saved index do to the area lists, the store and the telemetry. Most tests call
 * BuildMap, which fills the manager's list and then runs the frame that starts it. Reports and
 * Metrics hand over what the recorder heard and empty it, so each call covers only what happened
 * since the last. Zone indices count from 0 in the store and in LastOpenZone, while reported level
 * numbers, area names and last_area are one higher. A saved index has to be written before the map
 * is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "buildings/ZoneLockLook.h"
#include "platform/core/Scene.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/Statistics.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/RecordingAnalytics.h"

namespace tw {
namespace {

// One zone event in a form that can be compared. Tests compare whole vectors of these, so a wrong
// order or an extra event fails as well.
struct Report {
  std::string name;
  int number;
  std::string levelName;
  bool operator==(const Report&) const = default;
};

class MapManagerTest : public testing::GameTest {
 protected:
  // The digit in each name is the zone index. The scene owns the areas, so a test that restarts
  // fills a fresh Areas from a new BuildMap.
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
    // Has to come before the two clears: recorder is null until the telemetry exists.
    AddTelemetry();
    // The recorder may have been in use for an earlier map in the same test, so it is emptied to
    // hear only this one.
    recorder->events.clear();
    recorder->metrics.clear();
    auto& manager = scene().CreateObject("map").AddComponent<MapManager>();
    auto add = [&](Location location, int zone) {
      auto& area = scene().CreateObject("area").AddComponent<MapArea>();
      area.location = location;
      area.areaGroupIndex = zone;
      // The manager sorts this list into zones when it starts, so every area is added before the
      // Step below.
      manager.mapAreasList.push_back(&area);
      return &area;
    };
    areas.ground0 = add(Location::Ground, 0);
    areas.water0 = add(Location::Water, 0);
    areas.ground1 = add(Location::Ground, 1);
    areas.water1 = add(Location::Water, 1);
    areas.shore2 = add(Location::GroundWater, 2);
    areas.water2 = add(Location::Water, 2);
    // Runs when the areas exist but no frame has passed, so a test can add components that must
    // take part in the first frame.
    if (beforeFirstFrame) beforeFirstFrame(areas);
    Step();
    return manager;
  }

  static bool Has(const MapManager::AreaList& list, const MapArea* area) {
    for (auto& r : list)
      if (r == area) return true;
    return false;
  }

  // The store and the dispatcher the zones report to, with a service that keeps what it hears
  // (made again after a restart).
  void AddTelemetry() {
    // A second BuildMap without a restart keeps the present recorder instead of adding a second
    // set of telemetry objects.
    if (AnalyticsSystem::Instance()) return;
    scene().Assemble([&] {
      GameObject& telemetry = scene().CreateObject("Telemetry");
      recorder = &telemetry.AddComponent<testing::RecordingAnalytics>();
      telemetry.AddComponent<AnalyticsSystem>();
      telemetry.AddComponent<Statistics>();
    });
  }
  // The zone events heard so far, then forgotten.
  std::vector<Report> Reports() {
    std::vector<Report> out;
    for (const auto& e : recorder->events) {
      // Non-fatal checks, because gtest's ASSERT macros need a function that returns void.
      EXPECT_EQ(e.parameters.size(), 2u);
      EXPECT_EQ(e.parameters[0].name, "level_number");
      EXPECT_EQ(e.parameters[1].name, "level_name");
      // std::get throws when the value holds another type, so this also checks that the number is
      // sent as an int and the name as a string.
      out.push_back({e.name, std::get<int>(e.parameters[0].value), std::get<std::string>(e.parameters[1].value)});
    }
    recorder->events.clear();
    return out;
  }
  // The values "last_area" was set to, then forgotten.
  std::vector<int> Metrics() {
    std::vector<int> out;
    for (const auto& m : recorder->metrics) {
      EXPECT_EQ(m.name, "last_area");
      // The metric arrives as text; stoi throws if it does not begin with a number.
      out.push_back(std::stoi(m.value));
    }
    recorder->metrics.clear();
    return out;
  }
  // Reads the stored value, not the recorder, so it shows a number kept over a restart even when
  // nothing was sent. The fallback -1 cannot be mistaken for a real area, which is 1 or more.
  static int LastArea() { return Statistics::Instance()->GetIntMetric("last_area", -1); }

  testing::RecordingAnalytics* recorder = nullptr;
};

TEST_F(MapManagerTest, FirstStartOpensOnlyTheFirstZone) {
  Areas a;
  MapManager& map = BuildMap(a);
  EXPECT_EQ(MapManager::Instance(), &map);
  EXPECT_EQ(Reports(), (std::vector<Report>{{"level_started", 1, "area1"}}));
  EXPECT_EQ(Metrics(), (std::vector<int>{1}));
  EXPECT_EQ(map.LastOpenZone(), 0);
  ASSERT_EQ(map.MapZonesList().size(), 3u);
  EXPECT_TRUE(map.HasClosedZones());

  // Areas start open in the scene; the zones behind the first one are closed at start.
  EXPECT_FALSE(a.ground1->IsAccessable());
  EXPECT_TRUE(Has(map.ClosedAreasList(), a.ground1));
  // Closing takes an area out of the open lists only; the list by location still holds it.
  EXPECT_TRUE(Has(map.GroundAreasList(), a.ground1));
  EXPECT_FALSE(Has(map.OpenGroundAreasList(), a.ground1));
  EXPECT_TRUE(Has(map.OpenGroundAreasList(), a.ground0));
  // Only zone 0 counts as open: water0 here, ground0 and water0 in the next line, which leaves the
  // four areas of zones 1 and 2 closed.
  EXPECT_EQ(map.OpenWaterAreasList().size(), 1u);
  EXPECT_EQ(map.OpenAreasList().size(), 2u);
  EXPECT_EQ(map.ClosedAreasList().size(), 4u);
  // This is shore2. A GroundWater area has its own list and is not counted as water, so the water
  // list holds just water0, water1 and water2.
  EXPECT_EQ(map.GroundWaterAreasList().size(), 1u);
  EXPECT_EQ(map.WaterAreasList().size(), 3u);
}

TEST_F(MapManagerTest, OpeningZonesOneByOneUntilNoneIsLeft) {
  Areas a;
  MapManager& map = BuildMap(a);
  // Drops what the first start sent, so that the comparisons below see only the openings.
  Reports();
  Metrics();

  map.OpenNextClosedZone();
  // Opening index 1 first reports the zone before it as done, level 1, and then the new one as
  // started, level 2. The order matters to the comparison.
  EXPECT_EQ(Reports(), (std::vector<Report>{{"level", 1, "area1"}, {"level_started", 2, "area2"}}));
  EXPECT_EQ(Metrics(), (std::vector<int>{2}));
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenedZoneIndex", -1), 1);
  EXPECT_TRUE(Has(map.OpenWaterAreasList(), a.water1));
  EXPECT_TRUE(Has(map.OpenGroundAreasList(), a.ground1));
  EXPECT_FALSE(Has(map.OpenAreasList(), a.water2));

  map.OpenNextClosedZone();
  EXPECT_EQ(Reports(), (std::vector<Report>{{"level", 2, "area2"}, {"level_started", 3, "area3"}}));
  EXPECT_EQ(Metrics(), (std::vector<int>{3}));
  EXPECT_EQ(map.LastOpenZone(), 2);
  EXPECT_FALSE(map.HasClosedZones());
  EXPECT_TRUE(map.ClosedAreasList().empty());
  EXPECT_EQ(map.OpenWaterAreasList().size(), 3u);

  // Index 2 is the last zone, so this call may only warn: no event, no metric and no new index.
  map.OpenNextClosedZone();
  EXPECT_TRUE(log().Contains("No more zones to open", LogLevel::Warning));
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(Metrics().empty());
  EXPECT_EQ(map.LastOpenZone(), 2);
  // Had the index moved on to 3, the next start would find a zone that does not exist.
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenedZoneIndex", -1), 2);
}

TEST_F(MapManagerTest, ARestartRestoresTheOpenedZonesBeforeAnyoneReadsThem) {
  {
    // These pointers belong to the run before the restart; the block keeps them from being used
    // after it.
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
      // Both halves are needed: the index could already be restored while the areas of zone 1 were
      // still closed.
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
  EXPECT_TRUE(Reports().empty()) << "a later start sends no zone-started event";
  EXPECT_TRUE(Metrics().empty()) << "the statistics file kept the value, so nothing changed";
  // Index 1 was opened before the restart, hence area 2.
  EXPECT_EQ(LastArea(), 2);
  EXPECT_TRUE(Has(MapManager::Instance()->OpenWaterAreasList(), a.water1));
  EXPECT_FALSE(Has(MapManager::Instance()->OpenWaterAreasList(), a.water2));
}

TEST_F(MapManagerTest, ARestartBeforeAnyZoneOpensSendsNoSecondZoneStarted) {
  {
    Areas a;
    BuildMap(a);
    EXPECT_EQ(Reports(), (std::vector<Report>{{"level_started", 1, "area1"}}));
  }
  // No zone was opened, so only the first start itself can have left the mark that tells the next
  // start it is not the first.
  Restart();
  Areas a;
  MapManager& map = BuildMap(a);
  EXPECT_TRUE(Reports().empty()) << "zone 1 was already reported started";
  EXPECT_EQ(map.LastOpenZone(), 0);
  EXPECT_EQ(LastArea(), 1);
}

TEST_F(MapManagerTest, AStoredZoneBeyondTheLastIsClampedWithAWarning) {
  // 3 is the smallest index past three zones; 2147483647 is the largest int, where adding 1 for
  // the level number would overflow.
  for (int stored : {3, 2147483647}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetInt("LastOpenedZoneIndex", stored);
    Areas a;
    MapManager& map = BuildMap(a);
    EXPECT_TRUE(log().Contains("stored zone index " + std::to_string(stored) + " is beyond the last zone 2",
                               LogLevel::Warning));
    EXPECT_EQ(map.LastOpenZone(), 2);
    EXPECT_EQ(LastArea(), 3);
    EXPECT_FALSE(map.HasClosedZones());
    EXPECT_TRUE(map.ClosedAreasList().empty());
    EXPECT_TRUE(Reports().empty());
    map.OpenNextClosedZone();
    EXPECT_EQ(map.LastOpenZone(), 2);
    // Both rounds share one scene, so the old manager goes before the next is built. Its areas
    // stay behind, but they are not in the new manager's list.
    Destroy(map.gameObject());
    Step();
  }
}

// With no zones to compare with, INT_MAX must still not reach "index + 1".
TEST_F(MapManagerTest, AHugeStoredZoneWithoutZonesStaysBounded) {
  PlayerPrefs::SetInt("LastOpenedZoneIndex", 2147483647);
  AddTelemetry();
  auto& map = scene().CreateObject("map").AddComponent<MapManager>();
  Step();
  EXPECT_EQ(map.LastOpenZone(), MapManager::kMaxZoneIndex);
  // The metric is the index plus one, so the cap has to lie below the largest int.
  EXPECT_EQ(Metrics(), (std::vector<int>{MapManager::kMaxZoneIndex + 1}));
}

// A zone's look shows while the zone is closed. A rope shows when its own zone is closed and the
// other side is open or is no zone at all.
TEST_F(MapManagerTest, TheLockedLookFollowsTheZonesAsTheyOpenAndIsSwitchedWithItsComponent) {
  Areas a;
  ZoneLockLook* look = nullptr;
  int repaints = 0;
  MapManager& map = BuildMap(a, [&](Areas& areas) {
    GameObject& root = scene().CreateObject("locks");
    look = &root.AddComponent<ZoneLockLook>();
    const std::vector<std::vector<MapArea*>> byZone = {
        {areas.ground0, areas.water0}, {areas.ground1, areas.water1}, {areas.shore2, areas.water2}};
    for (int zone = 0; zone < 3; ++zone) {
      GameObject& zoneLook = scene().CreateObject("zone", &root);
      look->zones.push_back({zone, {byZone[zone].begin(), byZone[zone].end()}, &zoneLook});
      // Each zone's rope towards the zone before it, and zone 2's towards zone 1 and 0.
      if (zone > 0) look->borders.push_back({zone, zone - 1, &scene().CreateObject("rope", &root)});
    }
    // -1 means the far side belongs to no zone. The ropes are now in the order 1 to 0, 2 to 1, 2
    // to none, which the indices below rely on.
    look->borders.push_back({2, -1, &scene().CreateObject("rope", &root)});
    look->onChanged = [&] { ++repaints; };
  });
  ASSERT_NE(look, nullptr);
  auto shows = [](const Ref<GameObject>& o) { return o->ActiveSelf(); };
  EXPECT_FALSE(shows(look->zones[0].look));
  EXPECT_TRUE(shows(look->zones[1].look)) << "the zones behind the first are locked from the first frame";
  EXPECT_TRUE(shows(look->zones[2].look));
  EXPECT_TRUE(shows(look->borders[0].rope)) << "zone 1's rope faces the open zone 0";
  EXPECT_FALSE(shows(look->borders[1].rope)) << "no rope between two closed zones";
  EXPECT_TRUE(shows(look->borders[2].rope)) << "towards ground in no zone";
  // Starting may repaint too, so later counts are measured from here.
  const int repaintsBefore = repaints;

  map.OpenNextClosedZone();
  Step();
  EXPECT_FALSE(shows(look->zones[1].look));
  EXPECT_FALSE(shows(look->borders[0].rope));
  EXPECT_TRUE(shows(look->borders[1].rope)) << "zone 2 now faces an open zone";
  // Zone 1 opens two areas, ground1 and water1, yet the count rises by one and not by two.
  EXPECT_EQ(repaints, repaintsBefore + 1) << "one repaint for the whole zone";
  Step(5);
  EXPECT_EQ(repaints, repaintsBefore + 1) << "nothing is redrawn while nothing changes";

  // Switched off it hears nothing; switched on again it shows the state it finds.
  look->SetEnabled(false);
  // Opened directly on the areas, past the manager, so the look can only learn of it from the
  // areas themselves.
  a.shore2->Open();
  a.water2->Open();
  Step();
  EXPECT_TRUE(shows(look->zones[2].look));
  look->SetEnabled(true);
  // No Step lies between: switching the component on must refresh it at once.
  EXPECT_FALSE(shows(look->zones[2].look));
  a.water2->Close();
  Step();
  EXPECT_TRUE(shows(look->zones[2].look)) << "a zone with any area closed is closed";
}

TEST_F(MapManagerTest, RandomPositionsStayInsideTheRectangle) {
  auto& area = scene().CreateObject("area").AddComponent<MapArea>();
  area.transform().SetPosition({10, -1, 20});
  area.transform().SetLocalScale({3, 1, 5});
  float lowX = 0, highX = 0, lowZ = 0, highZ = 0;
  // If the draw is uniform, the outer 0.3 of a width of 6 is hit 5% of the time, so 200 draws miss
  // it with a chance of about 0.95^200, or 1 in 28,000, for each side.
  for (int i = 0; i < 200; ++i) {
    const Vec3 p = area.GetRandomPositionInsideArea();
    ASSERT_LE(std::fabs(p.x - 10), 3.0f);
    ASSERT_LE(std::fabs(p.z - 20), 5.0f);
    // Compared exactly, since the height is taken from the area and not drawn.
    ASSERT_EQ(p.y, -1.0f);
    lowX = std::min(lowX, p.x - 10), highX = std::max(highX, p.x - 10);
    lowZ = std::min(lowZ, p.z - 20), highZ = std::max(highZ, p.z - 20);
  }
  // The scale is the half-size: points reach nearly to +-scale on both sides.
  EXPECT_LT(lowX, -2.7f);
  EXPECT_GT(highX, 2.7f);
  EXPECT_LT(lowZ, -4.5f);
  EXPECT_GT(highZ, 4.5f);
}

TEST_F(MapManagerTest, AreasOfAZoneNeedNotBeNeighboursInTheList) {
  // Grid order mixes the zones; each area still lands in its own zone and opens with it.
  auto& manager = scene().CreateObject("map").AddComponent<MapManager>();
  // Kept in list order, so areas[i] is the i-th entry of the manager's list.
  std::vector<MapArea*> areas;
  for (int zone : {0, 1, 0, 2, 1}) {
    auto& area = scene().CreateObject("area").AddComponent<MapArea>();
    area.areaGroupIndex = zone;
    manager.mapAreasList.push_back(&area);
    areas.push_back(&area);
  }
  Step();
  // The zones 0, 1, 0, 2, 1 give zone 0 the entries 0 and 2, zone 1 the entries 1 and 4, and zone
  // 2 entry 3. Within a zone the list order is kept.
  const std::vector<std::vector<MapArea*>> expected{{areas[0], areas[2]}, {areas[1], areas[4]}, {areas[3]}};
  // Fatal, because the loop below indexes the zones by the expected size.
  ASSERT_EQ(manager.MapZonesList().size(), expected.size());
  for (size_t z = 0; z < expected.size(); ++z) {
    SCOPED_TRACE(z);
    EXPECT_EQ(manager.MapZonesList()[z].zoneIndex, static_cast<int>(z));
    std::vector<MapArea*> got;
    for (auto& r : manager.MapZonesList()[z].list) got.push_back(r.Get());
    EXPECT_EQ(got, expected[z]);
  }
  EXPECT_EQ(manager.OpenAreasList().size(), 2u);
  manager.OpenNextClosedZone();
  EXPECT_TRUE(areas[1]->IsAccessable());
  EXPECT_TRUE(areas[4]->IsAccessable());
  EXPECT_FALSE(areas[3]->IsAccessable());
  EXPECT_EQ(manager.OpenAreasList().size(), 4u);
}

TEST_F(MapManagerTest, ANegativeStoredZoneReadsAsTheFirstZone) {
  PlayerPrefs::SetInt("LastOpenedZoneIndex", -3);
  Areas a;
  MapManager& map = BuildMap(a);
  EXPECT_TRUE(log().Contains("stored zone index -3 is negative", LogLevel::Warning));
  EXPECT_EQ(map.LastOpenZone(), 0);
  // Zone 0 is reported as area 1; the metric is sent because the statistics held no value yet.
  EXPECT_EQ(Metrics(), (std::vector<int>{1}));
  EXPECT_TRUE(Reports().empty()) << "the key is there: not a first start";
  EXPECT_TRUE(a.water0->IsAccessable());
  EXPECT_FALSE(a.water1->IsAccessable());
  map.OpenNextClosedZone();
  // Opening counts on from the corrected 0, not from the stored -3, which would have given -2.
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenedZoneIndex", -1), 1);
}

}  // namespace
}  // namespace tw
