#pragma once
#include <string>

namespace tw {

// Game-wide string constants; a holder, never instantiated.
class GAMEPLAY_CONSTANTS {
 public:
  GAMEPLAY_CONSTANTS() = delete;
  // The tag of the lifeguard's scene object.
  static inline const std::string PLAYER_TAG = "Player";
};

}  // namespace tw
