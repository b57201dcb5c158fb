#pragma once
#include <cstdint>

namespace tw {

// What a shark is doing. Values below Chase count as free for a new attack; the numbering is fixed.
enum class SharkState : int32_t {
  IdleMoving = 0,
  Searching = 1,
  Chase = 2,
  InTrap = 3,
  HoldingByPlayer = 4,
  Eating = 5
};

inline bool IsFree(SharkState s) { return static_cast<int32_t>(s) < static_cast<int32_t>(SharkState::Chase); }

}  // namespace tw
