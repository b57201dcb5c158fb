#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

// A designer-set tutorial step a button or an animation event reports through Perform.
class TutorialStepAction : public Component {
 public:
  std::string _stepNum;
  std::string _stepName;

  void Perform();
};

}  // namespace tw
