#pragma once
#include <utility>
#include <vector>

#include "buildings/MapArea.h"
#include "platform/core/Ref.h"

namespace tw {

// One zone of the map and its areas.
struct ZonesList {
  int zoneIndex = 0;
  std::vector<Ref<MapArea>> list;

  ZonesList(int zoneIndex_, std::vector<Ref<MapArea>> list_) : zoneIndex(zoneIndex_), list(std::move(list_)) {}
};

}  // namespace tw
