#pragma once
#include "platform/core/Component.h"

namespace tw::content {

// Until the beach has its main tutorial: raises the tutorial's end at the first frame, as the
// tutorial does at start for a player who finished it before, so the building and money routes
// start guiding. The tutorial replaces it.
class TutorialEndStandIn : public Component {
 public:
  void Start() override;
};

}  // namespace tw::content
