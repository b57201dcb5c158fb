#pragma once
#include <string_view>
#include "platform/storage/JsonRecord.h"

namespace tw {

// Walking and drowning parameters shared by NPC templates; all values are the designer's.
struct NPCParameters_Data {
  static constexpr std::string_view kAssetKind = "NPCParameters_Data";
  float groundSpeed = 0;       // units/s on the ground
  float waterSpeed = 0;        // units/s in the water
  float stoppingDistance = 0;  // the agent's stopping distance, also the base of the arrival test
  float minIdleTimeOnGround = 0;
  float maxIdleTimeOnGround = 0;
  float minIdleTimeInWater = 0;
  float maxIdleTimeInWater = 0;
  float drowningTime = 0;  // seconds of drowning before the swimmer is drowned
};
TW_RECORD(NPCParameters_Data, groundSpeed, waterSpeed, stoppingDistance, minIdleTimeOnGround, maxIdleTimeOnGround,
          minIdleTimeInWater, maxIdleTimeInWater, drowningTime)

}  // namespace tw
