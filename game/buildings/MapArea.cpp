/*
 * Picks a random point in an area, using the scale as a half-size: centre 10 and scale 5 give x
 * from 5 to 15.
 */
#include "buildings/MapArea.h"

#include "platform/core/Transform.h"
#include "platform/random/Random.h"

namespace tw {

Vec3 MapArea::GetRandomPositionInsideArea() const {
  const Vec3 c = transform().Position();
  const Vec3 s = transform().LossyScale();
  Random& random = Random::Get();
  const float x = c.x + random.Range(-s.x, s.x);
  const float z = c.z + random.Range(-s.z, s.z);
  return {x, c.y, z};
}

}  // namespace tw
