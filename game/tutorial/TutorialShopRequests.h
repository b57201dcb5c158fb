#pragma once
#include "platform/core/Event.h"

namespace tw {

// What the tutorials ask of the shop window, which sits beside them: the scene connects these to
// the shop's ShowShop, HideShop and ActivateBoosterTab. Nobody listening is harmless.
struct TutorialShopRequests {
  static inline StaticEvent<> ShowShop;
  static inline StaticEvent<> HideShop;
  static inline StaticEvent<> ActivateBoosterTab;
};

}  // namespace tw
