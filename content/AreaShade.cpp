/*
 * Every late update shows the shade exactly while its map area is not accessible.
 */
#include "content/AreaShade.h"

#include "buildings/MapArea.h"
#include "platform/presentation/ShapeRenderer.h"

namespace tw::content {

void AreaShade::LateUpdate() {
  if (MapArea* a = area.Get(); a && shade) shade->visible = !a->IsAccessable();
}

}  // namespace tw::content
