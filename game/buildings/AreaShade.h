#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {
class MapArea;
class ShapeRenderer;
}  // namespace tw

namespace tw {

// Shades a map area while its zone is closed, so the player sees where the beach ends for now.
// It follows the area's OnAccessChanged from its first frame on, instead of looking every frame.
class AreaShade : public Component {
 public:
  Ref<MapArea> area;
  Ref<ShapeRenderer> shade;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Follow();
  void Show();
  Subscription accessChanged_;
};

}  // namespace tw
