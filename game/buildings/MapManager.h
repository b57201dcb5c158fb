#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "buildings/MapArea.h"
#include "buildings/ZonesList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/math/Vec.h"

namespace tw {

class GameObject;

// Sorts the beach's map areas into the lists walkers draw destinations from, and opens the zones
// one after another. The last opened zone is kept under "LastOpenedZoneIndex".
//
// Zone progress ("last_area", "level", "level_started") goes to the statistics store and the
// analytics dispatcher when they exist.
class MapManager : public Component, public SceneInstance<MapManager, InstancePolicy::LatestStarted> {
 public:
  using AreaList = std::vector<Ref<MapArea>>;

  static constexpr const char* kLastOpenedZoneKey = "LastOpenedZoneIndex";

  // Every area of the map, in designer order (scene data).
  AreaList mapAreasList;
  // The zones with their areas, in zone order; rebuilt from mapAreasList.
  std::vector<ZonesList> mapZonesList;

  // Layout parameters for the editor tools; the running game does not read them.
  ObjectTemplate mapAreaPrefab;
  Vec2 mapSize{250, 250};
  Vec2 gridDimension{25, 25};
  float areaHeight = 10;
  // A marker the debug placement operations move.
  Ref<GameObject> target;

  // Declared for listeners; nothing raises it.
  Event<> OnNewAreaOpened;

  const AreaList& MapAreasList() const { return mapAreasList; }
  const AreaList& GroundAreasList() const { return groundAreasList; }
  const AreaList& GroundWaterAreasList() const { return groundWaterAreasList; }
  const AreaList& WaterAreasList() const { return waterAreasList; }
  const AreaList& OpenAreasList() const { return openAreasList; }
  const AreaList& ClosedAreasList() const { return closedAreasList; }
  const AreaList& OpenWaterAreasList() const { return openWaterAreasList; }
  const AreaList& OpenGroundAreasList() const { return openGroundAreasList; }
  const std::vector<ZonesList>& MapZonesList() const { return mapZonesList; }
  int LastOpenZone() const { return lastOpenZone; }
  // The highest stored zone index taken while the scene has no zones to compare it with.
  static constexpr int kMaxZoneIndex = 999;

  // Opens the zone after the last opened one, stores it and reports it; warns when none is left.
  void OpenNextClosedZone();
  // Opens every zone up to the last opened one, closes the rest, rebuilds the lists.
  void CheckMapZonesStatus();
  // Rebuilds the derived lists and the zones from mapAreasList.
  void UpdateLists();
  bool HasClosedZones() const;
  // "area" followed by zoneIndex + 1.
  static std::string ZoneAnalyticsId(int zoneIndex);

  // Editor and debugging helpers.
  void DestroyMapAreas();
  void ClearMissingAreasFromList();
  void PlaceTargetInRandomOpenArea() { PlaceTargetIn(openAreasList); }
  void PlaceTargetInRandomGroundArea() { PlaceTargetIn(groundAreasList); }
  void PlaceTargetInRandomGroundWaterArea() { PlaceTargetIn(groundWaterAreasList); }
  void PlaceTargetInRandomWaterArea() { PlaceTargetIn(waterAreasList); }
  void PlaceTargetInRandomOpenWaterArea() { PlaceTargetIn(openWaterAreasList); }

  void Start() override;

 private:
  void SendZoneStarted(int zoneIndex);
  void ClampToZoneCount();
  void ReportMaxMetric(std::string_view metric, int value);
  void ReportEvent(std::string_view eventName, int levelNumber, std::string_view levelName);
  void PlaceTargetIn(const AreaList& list);

  AreaList groundAreasList;
  AreaList groundWaterAreasList;
  AreaList waterAreasList;
  AreaList openAreasList;
  AreaList closedAreasList;
  AreaList openWaterAreasList;
  AreaList openGroundAreasList;
  int lastOpenZone = 0;
};

}  // namespace tw
