#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClipId.h"
#include "platform/storage/JsonRecord.h"

namespace tw {

// Sounds tied to something that moves: the lifeguard's steps and strokes, a shark's attack.
enum class WorldSFX : int32_t {
  None = 0,
  StepRunning = 1,
  StepWater = 2,
  StepIntoWater = 3,
  Swimming = 4,
  SwimmingTorpdo = 5,
  BirdSeagul = 6,  // not chosen by code
  SharkAttack = 7,
};
TW_ENUM_RANGE(WorldSFX, WorldSFX::None, WorldSFX::SharkAttack)

// One row of the table: a sound id and the clip it plays.
struct WorldSourceSFX {
  WorldSFX source = WorldSFX::None;
  AudioClipId clip;
};
TW_RECORD(WorldSourceSFX, source, clip)

// The world sounds of moving things (the settings asset "WorldSoundsData").
class WorldSoundsData {
 public:
  static constexpr const char* kResourceName = "WorldSoundsData";
  static constexpr std::string_view kAssetKind = "WorldSoundsData";

  std::vector<WorldSourceSFX> sourceSFXList;

  const std::vector<WorldSourceSFX>& SourceSFXList() const { return sourceSFXList; }
  // The clip of the first row, in list order, for `id`; null when no row names it.
  const AudioClipId* Clip(WorldSFX id) const {
    for (const WorldSourceSFX& row : sourceSFXList)
      if (row.source == id) return &row.clip;
    return nullptr;
  }
};
TW_RECORD(WorldSoundsData, sourceSFXList)

}  // namespace tw
