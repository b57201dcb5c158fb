/*
 * Sets the pictures from IsOn() on enabling and after a click's Flip(); a state changed elsewhere
 * shows only then.
 */
#include "interface/ToggleButtonBase.h"

#include "platform/core/GameObject.h"

namespace tw {

void ToggleButtonBase::OnEnable() { RefreshImages(); }

void ToggleButtonBase::OnClickMethods() {
  Flip();
  RefreshImages();
}

void ToggleButtonBase::RefreshImages() {
  const bool on = IsOn();
  if (GameObject* o = imageOn.Get()) o->SetActive(on);
  if (GameObject* o = imageOff.Get()) o->SetActive(!on);
}

}  // namespace tw
