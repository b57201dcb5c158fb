#pragma once
#include <cstdint>

namespace tw {

// What an NPC publishes about itself, derived every frame.
enum class NPCState : int32_t {
  Idle = 0,
  Moving = 1,
  Drowning = 2,
  Drowned = 3,
};

}  // namespace tw
