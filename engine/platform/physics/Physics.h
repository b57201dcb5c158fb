#pragma once
#include <limits>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace tw {

class Collider;

// Queries against the current scene's colliders, filtered by a layer mask (a bit per layer of the
// collider's object). Trigger colliders are included: they are hit and overlapped like solid
// ones. A cast does not report a collider it starts inside (a ray from inside a volume sees
// what lies beyond it), and the ground heightfield is hit from above only. Ties go to the
// collider registered first. A zero direction or a negative distance finds nothing.
namespace Physics {

inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr int AllLayers = LayerMask::Everything;
// Every layer except "Ignore Raycast".
inline constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
             RaycastHit* hit = nullptr);
// The segment from a to b; false for a zero-length segment.
bool Linecast(Vec3 a, Vec3 b, int layerMask = DefaultRaycastLayers, RaycastHit* hit = nullptr);
// Sweeps a sphere; hit->distance is how far its centre travelled, hit->point the contact point.
bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = Infinity,
                int layerMask = DefaultRaycastLayers, RaycastHit* hit = nullptr);
// Fills `out` (cleared first) with the colliders touching the sphere, oldest first; returns the count.
// Reuses `out`'s storage, so a reserved vector makes it allocation-free.
int OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& out);
// Re-reads every collider's Transform now, for a query right after moving things.
void SyncTransforms();

}  // namespace Physics
}  // namespace tw
