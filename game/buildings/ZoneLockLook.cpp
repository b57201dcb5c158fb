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

// The designer's fields are set after the component is added, so it follows from its first frame,
// and again whenever it is enabled after that.
void ZoneLockLook::Start() { Follow(); }

void ZoneLockLook::OnEnable() {
  if (Started()) Follow();
}

void ZoneLockLook::OnDisable() { accessChanged_.Clear(); }

void ZoneLockLook::Follow() {
  accessChanged_.Clear();
  for (const Zone& zone : zones)
    for (const Ref<MapArea>& a : zone.areas)
      if (MapArea* area = a.Get()) accessChanged_ += area->OnAccessChanged.Subscribe([this](bool) { dirty_ = true; });
  Apply();
}

void ZoneLockLook::LateUpdate() {
  if (dirty_) Apply();
}

void ZoneLockLook::Apply() {
  dirty_ = false;
  for (const Zone& zone : zones)
    if (GameObject* look = zone.look.Get()) look->SetActive(IsZoneClosed(zone.index));
  for (const Border& b : borders) {
    GameObject* rope = b.rope.Get();
    if (!rope) continue;
    const bool otherOpen = b.neighbourZone < 0 || !IsZoneClosed(b.neighbourZone);
    rope->SetActive(IsZoneClosed(b.zone) && otherOpen);
  }
  if (onChanged) onChanged();
}

}  // namespace tw
