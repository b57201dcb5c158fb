#pragma once
#include "platform/core/Component.h"

namespace tw {

// Each frame turns its object to face the main camera, then half a turn about its own up axis,
// so a flat label shows its front to the camera.
class LookAtCamera : public Component {
 public:
  void Update() override;
};

}  // namespace tw
