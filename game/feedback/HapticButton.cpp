/*
 * Flips the vibration setting on a click and shows the picture that matches it.
 */
#include "feedback/HapticButton.h"

#include "feedback/HapticService.h"
#include "platform/core/GameObject.h"

namespace tw {

void HapticButton::OnEnable() { RefreshImages(); }

void HapticButton::OnClickMethods() {
  HapticService::SetVibrationEnabled(!HapticService::VibrationEnabled());
  // Runs after the write because the pictures are set from what HapticService now holds.
  RefreshImages();
}

void HapticButton::RefreshImages() {
  const bool on = HapticService::VibrationEnabled();
  if (GameObject* o = imageOn.Get()) o->SetActive(on);
  if (GameObject* o = imageOff.Get()) o->SetActive(!on);
}

}  // namespace tw
