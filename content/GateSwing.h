#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {
class GameObject;
}  // namespace tw

namespace tw::content {

// The paid fence's gate: its two leaves swing open from across the way when the fence is built in
// play, so the new stretch is seen to open. A fence already built when the beach loads stands open.
class GateSwing : public Component {
 public:
  Ref<GameObject> leftHinge;
  Ref<GameObject> rightHinge;
  float openDegrees = 80;
  float seconds = 1.2f;

  // 0 closed across the way, 1 wide open (tests read it).
  float Openness() const { return open_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Pose();

  float open_ = 1;
};

}  // namespace tw::content
