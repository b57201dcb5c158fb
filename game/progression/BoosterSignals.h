#pragma once
#include <string_view>

#include "platform/core/Event.h"
#include "progression/BoosterType.h"

namespace tw {

struct BoosterInfo;

// What the boosters tell the rest of the game: a booster's card was shown on the information
// popup (its info, title and button text), and the last charge of a booster was spent (the
// booster tutorial, still to come, starts on it). Nobody listening is harmless.
struct BoosterSignals {
  static inline StaticEvent<const BoosterInfo&, std::string_view, std::string_view> PopupRequested;
  static inline StaticEvent<BoosterType> LastChargeSpent;
};

}  // namespace tw
