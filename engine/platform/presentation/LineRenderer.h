#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {

// A polyline drawn over the ground: points (world space, or local to this object when
// `useWorldSpace` is off), a width in world units and a colour. Resizing within the reserved
// capacity allocates nothing.
class LineRenderer : public Component {
 public:
  LineRenderer() { points_.reserve(8); }

  int PositionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (read as zero).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions);
  const std::vector<Vec3>& Positions() const { return points_; }
  // The point in world space, whatever `useWorldSpace` says.
  Vec3 WorldPosition(int index) const;

  float width = 0.1f;
  Color color{1, 1, 1, 1};
  bool useWorldSpace = true;
  // Joins the last point back to the first.
  bool loop = false;
  int drawOrder = 0;

 private:
  std::vector<Vec3> points_;
};

}  // namespace tw
