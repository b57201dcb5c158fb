#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class LegacyAnimation;

// Plays one clip of the legacy animation on its object each time it is enabled.
class AnimationController : public Component {
 public:
  Ref<LegacyAnimation> animationComponent;
  std::string animationName;
  bool autoplayOnEnable = false;
  bool timeUnscaled = true;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace tw
