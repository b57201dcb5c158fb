#pragma once

namespace tw {

// Preference-store key constants; a holder, never instantiated. The full index is PersistentKeys.h.
class PLAYER_PREFS_NAMES {
 public:
  PLAYER_PREFS_NAMES() = delete;
  static constexpr const char* SAFETY_SCORE = "SAFETY_SCORE";
};

}  // namespace tw
