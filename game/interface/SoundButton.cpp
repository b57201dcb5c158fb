/*
 * Stores the sound switch before announcing it, so listeners calling isSoundOn() read the new
 * state.
 */
#include "interface/SoundButton.h"

#include "platform/storage/PlayerPrefs.h"

namespace tw {

bool SoundButton::isSoundOn() { return PlayerPrefs::GetInt(kKey, 1) != 0; }

void SoundButton::Flip() {
  PlayerPrefs::SetInt(kKey, isSoundOn() ? 0 : 1);
  SoundStateUpdated.Raise();
}

}  // namespace tw
