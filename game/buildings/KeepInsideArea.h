#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class MapArea;
}

namespace tw {

// The edge of the world: keeps its object inside a rectangle of the ground (the rope of floats
// at sea shows where), and out of every closed zone: a step that would enter a blocker's
// rectangle while its area is closed slides along the border instead. Runs after the movement
// of the same object each step.
class KeepInsideArea : public Component {
 public:
  Vec2 min{-120, -120};  // x, z
  Vec2 max{120, 120};

  // A rectangle (x, z) that cannot be entered while `area` is closed.
  struct Blocker {
    Ref<MapArea> area;
    Vec2 min, max;
  };
  std::vector<Blocker> blockers;
  // The object's own radius: it stops this far from a blocker's edge.
  float bodyRadius = 0.5f;

  // Whether a point (x, z) lies in a closed blocker, widened by the body's radius.
  bool IsBlocked(float x, float z) const;

  void Start() override;
  void FixedUpdate() override;

 private:
  Vec3 last_{};
  bool hasLast_ = false;
};

}  // namespace tw
