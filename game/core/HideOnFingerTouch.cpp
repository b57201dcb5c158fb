/*
 * Polls for a pointer press every Update and deactivates the whole object, not just this
 * component.
 */
#include "core/HideOnFingerTouch.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace tw {

void HideOnFingerTouch::Update() {
  if (Input::Get().PointerPressedThisFrame()) gameObject().SetActive(false);
}

}  // namespace tw
