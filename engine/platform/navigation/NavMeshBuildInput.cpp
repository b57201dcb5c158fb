/*
 * Appends triangles and quads to one vertex and index list, giving each call its own vertices even
 * where corners coincide.
 */
#include "platform/navigation/NavMeshBuildInput.h"

namespace tw {

void NavMeshBuildInput::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
  // Read before the pushes: with 6 vertices present, the triangle gets indices 6, 7, 8.
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavMeshBuildInput::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // Counter-clockwise corners seen from above become two upward-facing triangles.
  indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

}  // namespace tw
