/*
 * Flips the stored sound preference on a click and shows it in two images. The store comes first,
 * because the images and isSoundOn both read the stored value.
 */
#include "interface/SoundButton.h"

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {

bool SoundButton::isSoundOn() { return PlayerPrefs::GetInt(kKey, 1) != 0; }

void SoundButton::OnEnable() { RefreshImages(); }

void SoundButton::OnClickMethods() {
  PlayerPrefs::SetInt(kKey, isSoundOn() ? 0 : 1);
  RefreshImages();
  SoundStateUpdated.Raise();
}

void SoundButton::RefreshImages() {
  const bool on = isSoundOn();
  if (GameObject* o = imageOn.Get()) o->SetActive(on);
  if (GameObject* o = imageOff.Get()) o->SetActive(!on);
}

}  // namespace tw
