#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class GameObject;
class SharkController;
class Transform;
}  // namespace tw

namespace tw::content {

// How a shark reads as swimming from above: its tail sways from side to side, faster and wider
// the faster it goes, and while it patrols its dorsal fin cuts the surface with a wake. Only the
// look; nothing of the shark's behaviour is touched.
class SharkSway : public Component {
 public:
  Ref<GameObject> tail;
  // Shown while the shark is free (patrolling or searching), hidden while it attacks or is caught.
  Ref<GameObject> dorsalFin;
  Ref<SharkController> shark;
  // Degrees either side at full speed, and sways a second at rest and per unit of speed.
  float maxSwayDegrees = 28;
  float restRate = 1.2f;
  float ratePerSpeed = 0.35f;

  // The tail's turn now, in degrees (tests read it).
  float SwayDegrees() const { return sway_; }

  void Start() override;
  void LateUpdate() override;

 private:
  Vec3 lastPosition_{};
  float phase_ = 0;
  float sway_ = 0;
  float speed_ = 0;
};

}  // namespace tw::content
