#pragma once
#include <cstdint>

namespace tw {

// Declared with the map model; nothing reads it yet.
enum class EnvironmentLocation : int32_t {
  None = 0,
  Ground = 1,
  Water = 2,
};

}  // namespace tw
