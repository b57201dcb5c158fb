#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiDrawList.h"

namespace tw {

class Button;

// Turns the pointer into clicks: a press on a button followed by a release over the same
// button clicks it. Enter or Space presses the focused button, or, with none focused (or the
// focused one not clickable), the topmost default button (Button::isDefault) that can be
// clicked. Put one in a scene that has buttons.
class UiEventSystem : public Component {
 public:
  // The button the current press started on.
  Button* PressedButton() const { return pressed_.Get(); }
  Button* Selected() const { return selected_.Get(); }
  void SetSelected(Button* button) { selected_.Reset(button); }
  // The button Enter or Space would press now, or null.
  Button* SubmitTarget();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Release();

  Ref<Button> pressed_;
  Ref<Button> selected_;
  std::vector<UiDrawItem> items_;
};

}  // namespace tw
