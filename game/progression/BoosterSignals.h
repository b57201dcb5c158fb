#pragma once
#include <string_view>

#include "platform/core/Event.h"
#include "progression/BoosterType.h"

namespace tw {

struct BoosterInfo;

// What the boosters ask of subsystems that are not in the game yet: the modal card that
// introduces a booster (picture, description, name, title, button text) and the booster tutorial
// that starts when the last charge is spent. Nobody listening is harmless.
struct BoosterSignals {
  static inline StaticEvent<const BoosterInfo&, std::string_view, std::string_view> PopupRequested;
  static inline StaticEvent<BoosterType> LastChargeSpent;
};

}  // namespace tw
