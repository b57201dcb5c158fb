#include "interface/HintsButton.h"

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {

bool HintsButton::AreHintsOn() { return PlayerPrefs::GetInt(kKey, 0) != 1; }

void HintsButton::OnEnable() { RefreshImages(); }

void HintsButton::OnClickMethods() {
  PlayerPrefs::SetInt(kKey, AreHintsOn() ? 1 : 0);
  RefreshImages();
}

void HintsButton::RefreshImages() {
  const bool on = AreHintsOn();
  if (GameObject* o = imageOn.Get()) o->SetActive(on);
  if (GameObject* o = imageOff.Get()) o->SetActive(!on);
}

}  // namespace tw
