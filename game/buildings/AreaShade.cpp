#include "buildings/AreaShade.h"

#include "buildings/MapArea.h"
#include "platform/presentation/ShapeRenderer.h"

namespace tw {

void AreaShade::LateUpdate() {
  if (MapArea* a = area.Get(); a && shade) shade->visible = !a->IsAccessable();
}

}  // namespace tw
