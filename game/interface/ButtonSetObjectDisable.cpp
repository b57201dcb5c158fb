/*
 * Attaches a click handler on enabling that switches the target off if it still exists; disabling
 * clears the button's code listeners, then lets go of its own subscription.
 */
#include "interface/ButtonSetObjectDisable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace tw {

void ButtonSetObjectDisable::OnEnable() {
  if (Button* button = gameObject().GetComponent<Button>())
    click_ = button->onClick.Subscribe([this] {
      if (GameObject* o = objectToDisable.Get()) o->SetActive(false);
    });
}

void ButtonSetObjectDisable::OnDisable() {
  if (Button* button = gameObject().GetComponent<Button>()) button->onClick.RemoveCodeListeners();
  click_.Reset();
}

}  // namespace tw
