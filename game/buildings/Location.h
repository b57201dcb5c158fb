#pragma once
#include <cstdint>

namespace tw {

// The kind of a map area.
enum class Location : int32_t {
  Ground = 0,
  GroundWater = 1,  // the shore strip
  Water = 2,
};

}  // namespace tw
