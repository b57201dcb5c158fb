/*
 * Refuses a click unless the button is interactable, and otherwise counts it before raising the
 * event.
 */
#include "platform/ui/Button.h"

namespace tw {

bool Button::IsInteractable() const { return interactable && IsActiveAndEnabled(); }

bool Button::Click() {
  if (!IsInteractable()) return false;
  ++clickCount_;
  onClick.Raise();
  return true;
}

}  // namespace tw
