#include "buildings/ZoneLockLook.h"

#include "buildings/MapArea.h"
#include "platform/core/GameObject.h"

namespace tw {

bool ZoneLockLook::IsZoneClosed(int index) const {
  for (const Zone& z : zones) {
    if (z.index != index) continue;
    for (const Ref<MapArea>& a : z.areas)
      if (const MapArea* area = a.Get(); area && !area->IsAccessable()) return true;
  }
  return false;
}

void ZoneLockLook::LateUpdate() {
  if (closed_.size() != zones.size()) {
    closed_.assign(zones.size(), 0);
    known_ = false;
  }
  bool changed = !known_;
  for (size_t i = 0; i < zones.size(); ++i) {
    const char closed = IsZoneClosed(zones[i].index) ? 1 : 0;
    if (closed != closed_[i]) changed = true;
    closed_[i] = closed;
  }
  if (!changed) return;
  known_ = true;
  for (size_t i = 0; i < zones.size(); ++i)
    if (GameObject* look = zones[i].look.Get()) look->SetActive(closed_[i] != 0);
  for (const Border& b : borders) {
    GameObject* rope = b.rope.Get();
    if (!rope) continue;
    const bool otherOpen = b.neighbourZone < 0 || !IsZoneClosed(b.neighbourZone);
    rope->SetActive(IsZoneClosed(b.zone) && otherOpen);
  }
  if (onChanged) onChanged();
}

}  // namespace tw
