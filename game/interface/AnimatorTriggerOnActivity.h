#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class Animator;

// Fires one animator trigger when enabled and another when disabled, so that a controller that
// switches it shows the change as an animation.
class AnimatorTriggerOnActivity : public Component {
 public:
  std::string _triggerOnEnable = "Active";
  std::string _triggerOnDisable = "Inactive";
  Ref<Animator> _animator;  // the animator on the same object, looked up at creation

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tw
