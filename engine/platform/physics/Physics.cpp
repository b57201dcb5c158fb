/*
 * Forwards physics queries to the world that PhysicsWorld::Find returns; without one, casts report
 * no hit, overlaps find nothing and syncing does nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace tw::Physics {

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world && world->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Linecast(Vec3 a, Vec3 b, int layerMask, RaycastHit* hit) {
  Vec3 d = b - a;
  float length = d.Magnitude();
  // Guards the division below when both points coincide; `hit` is left untouched. From (0, 0, 0)
  // to (0, 0, 4) the ray gets direction (0, 0, 1) and distance 4.
  if (length <= 1e-6f) return false;
  return Raycast(a, d / length, length, layerMask, hit);
}

bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world && world->SphereCast(origin, radius, direction, maxDistance, layerMask, hit);
}

int OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& out) {
  PhysicsWorld* world = PhysicsWorld::Find();
  if (!world) {
    // Drops results left from an earlier call, so `out` agrees with the returned 0.
    out.clear();
    return 0;
  }
  return world->OverlapSphere(center, radius, layerMask, out);
}

void SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

}  // namespace tw::Physics
