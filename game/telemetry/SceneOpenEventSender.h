#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

// Sends the designer-set event, without parameters, at its object's first frame (nothing when
// the name is empty or there is no dispatcher).
class SceneOpenEventSender : public Component {
 public:
  std::string _eventName;

  void Start() override;
};

}  // namespace tw
