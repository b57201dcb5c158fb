/*
 * Holds the line's points and converts them to world space on request, with index checks so that a
 * bad index never touches the vector.
 */
#include "platform/presentation/LineRenderer.h"

#include "platform/core/Transform.h"

namespace tw {

// A negative count becomes zero; cast directly, it would turn into an enormous size.
void LineRenderer::SetPositionCount(int count) { points_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < PositionCount()) points_[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < PositionCount() ? points_[index] : Vec3{};
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) {
  points_.assign(positions.begin(), positions.end());
}

Vec3 LineRenderer::WorldPosition(int index) const {
  Vec3 p = GetPosition(index);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace tw
