#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

// A designer-set tutorial step reported when its object is switched off (a tutorial window closing).
class TutorialStepOnDisable : public Component {
 public:
  std::string _stepNum;
  std::string _stepName;

  void OnDisable() override;
};

}  // namespace tw
