#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Button;

// Loads the scene after the active one (build index + 1) when the button on its object is clicked.
class SceneLoaderOnButtonClick : public Component {
 public:
  Ref<Button> button;

  void Awake() override;

 private:
  Subscription click_;
};

}  // namespace tw
