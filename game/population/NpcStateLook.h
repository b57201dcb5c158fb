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
// colour while walking, paler while resting, a swimmer's ring in the water that pulses white to
// red while it drowns, and once drowned the blue-grey body with a dark halo, still, also while it
// lies on the sand waiting for a medic.
class NpcStateLook : public Component {
 public:
  static constexpr Color kDrowned = Color::FromBytes(0x90, 0xA4, 0xAE);
  static constexpr Color kHalo = Color::FromBytes(38, 50, 56, 200);
  static constexpr Color kAlarm = Color::FromBytes(0xFF, 0x52, 0x52);

  Color ownColor{1, 1, 1, 1};
  Ref<ShapeRenderer> body;
  Ref<ShapeRenderer> swimRing;
  Ref<ShapeRenderer> halo;

  void Awake() override;
  void Update() override;

 private:
  Ref<NPCController> npc_;
  float clock_ = 0;
};

}  // namespace tw
