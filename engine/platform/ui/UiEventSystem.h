#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class Button;

// Turns the pointer into clicks: a press on a button followed by a release over the same
// button clicks it. Put one in a scene that has buttons.
class UiEventSystem : public Component {
 public:
  // The button the current press started on.
  Button* PressedButton() const { return pressed_.Get(); }

  void Update() override;
  void OnDisable() override;

 private:
  Ref<Button> pressed_;
};

}  // namespace tw
