#pragma once
#include "platform/core/Component.h"

namespace tw {

// Asks the platform for a target frame rate at creation.
class TargetFpsController : public Component {
 public:
  int _targetFps = 60;

  void Awake() override;
};

}  // namespace tw
