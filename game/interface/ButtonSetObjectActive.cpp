/*
 * Listens to the button on its own object only while enabled; each click resolves the target anew,
 * so a missing one is ignored.
 */
#include "interface/ButtonSetObjectActive.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace tw {

void ButtonSetObjectActive::OnEnable() {
  if (Button* button = gameObject().GetComponent<Button>())
    click_ = button->onClick.Subscribe([this] {
      if (GameObject* o = objectToActivate.Get()) o->SetActive(true);
    });
}

void ButtonSetObjectActive::OnDisable() { click_.Reset(); }

}  // namespace tw
