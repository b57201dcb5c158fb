#pragma once
#include "platform/core/Component.h"

namespace tw {

// Spins its object about its own forward axis.
class SpiralRotateAround : public Component {
 public:
  // Degrees per second of game time.
  float speed = 0;

  void Update() override;
};

}  // namespace tw
