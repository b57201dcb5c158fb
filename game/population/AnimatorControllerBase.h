#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class Animator;

// The base of the components that drive an animator: takes the animator on its own object at
// creation, then gives the driver its own creation step.
class AnimatorControllerBase : public Component {
 public:
  void Awake() final;

 protected:
  // Runs at creation, right after the animator is taken.
  virtual void AwakeMethod() {}

  Ref<Animator> animator;
};

}  // namespace tw
