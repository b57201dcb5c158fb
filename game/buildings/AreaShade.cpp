#include "buildings/AreaShade.h"

#include "buildings/MapArea.h"
#include "platform/presentation/ShapeRenderer.h"

namespace tw {

// The designer's fields are set after the component is added, so it starts following at its
// first frame, and again whenever it is enabled after that.
void AreaShade::Start() { Follow(); }

void AreaShade::OnEnable() {
  if (Started()) Follow();
}

void AreaShade::OnDisable() { accessChanged_.Reset(); }

void AreaShade::Follow() {
  if (MapArea* a = area.Get()) accessChanged_ = a->OnAccessChanged.Subscribe([this](bool) { Show(); });
  Show();
}

void AreaShade::Show() {
  if (MapArea* a = area.Get(); a && shade) shade->visible = !a->IsAccessable();
}

}  // namespace tw
