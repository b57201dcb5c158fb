#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Color.h"

namespace tw {
class NPCController;
class ShapeRenderer;
}  // namespace tw

namespace tw {

// Colours a holiday-maker by its state so the window shows what each one is doing: its own
// colour while walking, paler while resting, a swimmer's ring in the water, a flashing orange while
// drowning and a dark grey once drowned.
class NpcStateLook : public Component {
 public:
  Color ownColor{1, 1, 1, 1};
  Ref<ShapeRenderer> body;
  Ref<ShapeRenderer> swimRing;

  void Awake() override;
  void Update() override;

 private:
  Ref<NPCController> npc_;
  float clock_ = 0;
};

}  // namespace tw
