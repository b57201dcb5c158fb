/*
 * Polls one key each frame and, on the frame it goes down, clicks at most one button from a list.
 */
#include "interface/KeyShortcut.h"

#include "platform/ui/Button.h"

namespace tw {

void KeyShortcut::Update() {
  if (!Input::Get().KeyPressedThisFrame(key)) return;
  for (const Ref<Button>& ref : buttons) {
    if (Button* button = ref.Get(); button && button->IsInteractable()) {
      button->Click();
      return;
    }
  }
}

}  // namespace tw
