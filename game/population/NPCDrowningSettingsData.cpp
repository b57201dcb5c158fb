/*
 * Picks settings by open zone through one shared clamped lookup, then screens the entry found.
 */
#include "population/NPCDrowningSettingsData.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {
template <class T>
const T* Entry(const std::vector<T>& table, int openZone) {
  if (table.empty()) return nullptr;
  // Zone -1 reads entry 0; the empty check above keeps size() - 1 from wrapping.
  const size_t i = std::min(static_cast<size_t>(std::max(openZone, 0)), table.size() - 1);
  return &table[i];
}
}  // namespace

float NPCDrowningSettingsData::ByZone(const std::vector<float>& table, int openZone, float fallback) {
  const float* entry = Entry(table, openZone);
  // Infinity would pass the > 0 test, yet an interval that long never elapses.
  return entry && std::isfinite(*entry) && *entry > 0 ? *entry : fallback;
}

int NPCDrowningSettingsData::TroubleAboveCapacity(int openZone) const {
  const int* entry = Entry(troubleAboveCapacityByZone, openZone);
  return entry ? std::clamp(*entry, 0, kMaxTroubleAboveCapacity) : 1;
}

}  // namespace tw
