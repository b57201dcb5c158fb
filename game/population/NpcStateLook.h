#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Color.h"

namespace tw {
class GameObject;
class NPCController;
class ShapeRenderer;
}  // namespace tw

namespace tw {

// Shows a holiday-maker's state in a still frame, by shape as well as colour: its own colour
// while walking, paler while resting, a swimmer's ring in the water; while drowning a ring that
// pulses from `alarmFrom` to `alarmTo` and raised arms; once drowned a grey body, face down, on a
// dark halo, still, also while it lies on the sand waiting for a medic. Carried in the chain no
// alarm shows. The colours are the content's; this component only picks between them.
class NpcStateLook : public Component {
 public:
  Color ownColor{1, 1, 1, 1};
  Color drownedColor{1, 1, 1, 1};
  Color swimRingColor{1, 1, 1, 1};
  Color alarmFrom{1, 1, 1, 1};
  Color alarmTo{1, 1, 1, 1};
  // How far a resting holiday-maker's colour is lightened towards white.
  float restingLighten = 0.35f;
  // Pulses of the alarm ring per second.
  float alarmPulseRate = 2.5f;

  Ref<ShapeRenderer> body;
  Ref<ShapeRenderer> head;
  Ref<ShapeRenderer> swimRing;
  Ref<ShapeRenderer> alarmRing;
  Ref<ShapeRenderer> drownedHalo;
  Ref<GameObject> raisedArms;

  void Awake() override;
  void Update() override;

 private:
  Ref<NPCController> npc_;
  Color headColor_{1, 1, 1, 1};
  float alarmSize_ = 0;
  float clock_ = 0;
};

}  // namespace tw
