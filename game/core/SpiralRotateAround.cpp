/*
 * Turns the object a little each frame: speed 90 over a 0.02 s frame gives 1.8 degrees.
 */
#include "core/SpiralRotateAround.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace tw {

void SpiralRotateAround::Update() { transform().Rotate(Vec3::Forward(), speed * Time::Get().DeltaTime()); }

}  // namespace tw
