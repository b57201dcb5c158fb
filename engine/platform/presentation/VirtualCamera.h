#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {

// A camera pose the rig can show: it follows a target (or stays where its object is). The
// CameraBrain on the real camera shows the live one: among active and enabled virtual cameras
// the highest priority, ties going to the one activated (or enabled) last.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  Vec3 followOffset{0, 20, 0};
  float orthographicSize = 10;
  // Seconds to close most of the gap to the follow target; 0 snaps.
  float damping = 0;

  void SetFollow(Transform* target);
  Transform* Follow() const;
  // Activates its object (and this component) and makes it the most recent at its priority.
  void Activate();
  bool IsLive() const { return Live() == this; }

  // The pose: its object's position after following.
  Vec3 Position() const;
  // Moves towards the follow target; the brain calls it once per frame for every candidate.
  void Tick(float dt);
  // Jumps to the follow target.
  void Snap();

  static VirtualCamera* Live();
  // The enabled ones.
  static const std::vector<VirtualCamera*>& All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<GameObject> follow_;
  uint64_t stamp_ = 0;
  bool snapped_ = false;
};

}  // namespace tw
