#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {
class MapArea;
class ShapeRenderer;
}  // namespace tw

namespace tw {

// Shades a map area while its zone is closed, so the player sees where the beach ends for now.
class AreaShade : public Component {
 public:
  Ref<MapArea> area;
  Ref<ShapeRenderer> shade;
  void LateUpdate() override;
};

}  // namespace tw
