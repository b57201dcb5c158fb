/*
 * Keeps the hints switch in PlayerPrefs and announces each flip.
 */
#include "interface/HintsButton.h"

#include "platform/storage/PlayerPrefs.h"

namespace tw {

bool HintsButton::AreHintsOn() { return PlayerPrefs::GetInt(kKey, 0) != 1; }

void HintsButton::Flip() {
  // The key means off: absent reads as 0, so a first flip stores 1.
  PlayerPrefs::SetInt(kKey, AreHintsOn() ? 1 : 0);
  HintsStateUpdated.Raise();
}

}  // namespace tw
