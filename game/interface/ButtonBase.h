#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Button;

// A button with code behind it: the click reaches OnClickMethods for the life of the object,
// whether or not the component is enabled (the button itself decides whether it can be clicked).
class ButtonBase : public Component {
 public:
  Ref<Button> _button;

  void Awake() override;

 protected:
  virtual void OnClickMethods() = 0;

 private:
  Subscription click_;
};

}  // namespace tw
