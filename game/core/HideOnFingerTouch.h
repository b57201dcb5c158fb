#pragma once
#include "platform/core/Component.h"

namespace tw {

// Deactivates its object in the frame the first finger goes down.
class HideOnFingerTouch : public Component {
 public:
  void Update() override;
};

}  // namespace tw
