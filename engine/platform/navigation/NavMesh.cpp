/*
 * Forwards a nearest-point query to the current scene's NavMeshWorld, or resets the hit and fails
 * without one.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavMeshWorld.h"

namespace tw {

bool NavMesh::SamplePosition(Vec3 source, float maxDistance, NavMeshHit& hit) {
  NavMeshWorld* world = NavMeshWorld::Current();
  if (!world) {
    hit = NavMeshHit{};
    return false;
  }
  return world->SamplePosition(source, maxDistance, hit);
}

}  // namespace tw
