/*
 * Flips a stored preference on each click, then updates two images and raises a static event. No
 * copy of the state is kept here, so every read goes back to PlayerPrefs.
 */
#include "interface/MusicButton.h"

#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace tw {

bool MusicButton::isMusicOn() { return PlayerPrefs::GetInt(kKey, 1) != 0; }

void MusicButton::OnEnable() {
  RefreshImages();
  if (Button* button = gameObject().GetComponent<Button>()) {
    click_ = button->onClick.Subscribe([this] { OnClick(); });
  } else {
    LogError("MusicButton: {} has no button to listen to", gameObject().Name());
  }
}

void MusicButton::OnDisable() { click_.Reset(); }

void MusicButton::OnClick() {
  // Stored first, because RefreshImages and any listener calling isMusicOn read the stored value.
  PlayerPrefs::SetInt(kKey, isMusicOn() ? 0 : 1);
  RefreshImages();
  MusicStateUpdated.Raise();
}

void MusicButton::RefreshImages() {
  const bool on = isMusicOn();
  if (GameObject* o = imageOn.Get()) o->SetActive(on);
  if (GameObject* o = imageOff.Get()) o->SetActive(!on);
}

}  // namespace tw
