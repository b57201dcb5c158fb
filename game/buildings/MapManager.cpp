#include "buildings/MapManager.h"

#include <algorithm>

#include "buildings/BuildingsTelemetry.h"
#include "core/ListsExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {

std::string MapManager::ZoneAnalyticsId(int zoneIndex) { return "area" + std::to_string(zoneIndex + 1); }

void MapManager::Start() {
  if (!PlayerPrefs::HasKey(kLastOpenedZoneKey)) {
    // Stored at once, so the first zone is reported started only on the very first start, not on
    // every start until its fence is paid.
    PlayerPrefs::SetInt(kLastOpenedZoneKey, 0);
    SendZoneStarted(0);
  }
  lastOpenZone = PlayerPrefs::GetInt(kLastOpenedZoneKey, 0);
  if (lastOpenZone < 0) {
    LogWarning("MapManager: stored zone index {} is negative; starting from zone 0", lastOpenZone);
    lastOpenZone = 0;
  }
  ClampToZoneCount();
  ReportMaxMetric("last_area", lastOpenZone + 1);
  CheckMapZonesStatus();
}

void MapManager::ClampToZoneCount() {
  // The stored value stays as it is (a later beach may have more zones); this run uses the last zone.
  // Without zones to compare with, a bound still keeps "index + 1" from overflowing at INT_MAX.
  UpdateLists();
  const int lastZone = mapZonesList.empty() ? kMaxZoneIndex : static_cast<int>(mapZonesList.size()) - 1;
  if (lastOpenZone > lastZone) {
    LogWarning("MapManager: stored zone index {} is beyond the last zone {}; using the last zone", lastOpenZone,
               lastZone);
    lastOpenZone = lastZone;
  }
}

void MapManager::CheckMapZonesStatus() {
  // The zones are derived from the areas first, so a scene that saved no zone list (or a stale
  // one) still opens and closes the right areas.
  UpdateLists();
  for (ZonesList& zone : mapZonesList) {
    const bool open = zone.zoneIndex <= lastOpenZone;
    for (auto& ref : zone.list) {
      if (MapArea* area = ref.Get()) {
        if (open) {
          area->Open();
        } else {
          area->Close();
        }
      }
    }
  }
  UpdateLists();
}

void MapManager::UpdateLists() {
  for (AreaList* list : {&groundAreasList, &groundWaterAreasList, &waterAreasList, &openAreasList, &closedAreasList,
                         &openWaterAreasList, &openGroundAreasList})
    list->clear();
  mapZonesList.clear();
  for (auto& ref : mapAreasList) {
    MapArea* area = ref.Get();
    if (!area) continue;
    const bool open = area->IsAccessable();
    switch (area->GetLocation()) {
      case Location::Ground:
        groundAreasList.push_back(area);
        if (open) openGroundAreasList.push_back(area);
        break;
      case Location::GroundWater:
        groundWaterAreasList.push_back(area);
        break;
      case Location::Water:
        waterAreasList.push_back(area);
        if (open) openWaterAreasList.push_back(area);
        break;
    }
    auto zone = std::find_if(mapZonesList.begin(), mapZonesList.end(),
                             [&](const ZonesList& z) { return z.zoneIndex == area->AreaGroupIndex(); });
    if (zone == mapZonesList.end()) {
      mapZonesList.emplace_back(static_cast<int>(mapZonesList.size()), AreaList{});
      zone = mapZonesList.end() - 1;
    }
    zone->list.push_back(area);
    (open ? openAreasList : closedAreasList).push_back(area);
  }
}

bool MapManager::HasClosedZones() const { return lastOpenZone < static_cast<int>(mapZonesList.size()) - 1; }

void MapManager::OpenNextClosedZone() {
  if (!HasClosedZones()) {
    LogWarning("No more zones to open");
    return;
  }
  ++lastOpenZone;
  ReportMaxMetric("last_area", lastOpenZone + 1);
  for (auto& ref : mapZonesList[static_cast<size_t>(lastOpenZone)].list)
    if (MapArea* area = ref.Get()) area->Open();
  UpdateLists();
  PlayerPrefs::SetInt(kLastOpenedZoneKey, lastOpenZone);
  // The zone just finished, numbered from 1.
  ReportEvent("level", lastOpenZone, ZoneAnalyticsId(lastOpenZone - 1));
  SendZoneStarted(lastOpenZone);
}

void MapManager::SendZoneStarted(int zoneIndex) {
  ReportEvent("level_started", zoneIndex + 1, ZoneAnalyticsId(zoneIndex));
}

void MapManager::ReportMaxMetric(std::string_view metric, int value) {
  BuildingsTelemetry::SetMaxMetric(metric, value);
}

void MapManager::ReportEvent(std::string_view eventName, int levelNumber, std::string_view levelName) {
  BuildingsTelemetry::SendLevelEvent(eventName, levelNumber, levelName);
}

void MapManager::DestroyMapAreas() {
  for (auto& ref : mapAreasList)
    if (MapArea* area = ref.Get()) Destroy(area->gameObject());
  mapAreasList.clear();
}

void MapManager::ClearMissingAreasFromList() {
  for (size_t i = mapAreasList.size(); i-- > 0;)
    if (!mapAreasList[i]) mapAreasList.erase(mapAreasList.begin() + static_cast<std::ptrdiff_t>(i));
}

void MapManager::PlaceTargetIn(const AreaList& list) {
  GameObject* marker = target.Get();
  if (!marker || list.empty()) return;
  if (MapArea* area = ListsExtensions::GetRandom(list).Get())
    marker->transform().SetPosition(area->GetRandomPositionInsideArea());
}

}  // namespace tw
