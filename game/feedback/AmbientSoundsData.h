#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClipId.h"
#include "platform/storage/JsonRecord.h"

namespace tw {

// The loops of places on the beach.
enum class AmbientSFX : int32_t {
  None = 0,
  Bar = 1,
  Clinic = 2,
  Seaside = 3,
  Playground = 4,
  Restaurant = 5,
  Shower = 6,
  Slide = 7,
  Toilet = 8,
  Tower = 9,
  Truck = 10,
  Seagul = 11,
};
TW_ENUM_RANGE(AmbientSFX, AmbientSFX::None, AmbientSFX::Seagul)

// One row of the table: a sound id and the clip it plays.
struct AmbientSourceSFX {
  AmbientSFX source = AmbientSFX::None;
  AudioClipId clip;
};
TW_RECORD(AmbientSourceSFX, source, clip)

// The ambient loops of places (the settings asset "AmbientSoundsData").
class AmbientSoundsData {
 public:
  static constexpr const char* kResourceName = "AmbientSoundsData";
  static constexpr std::string_view kAssetKind = "AmbientSoundsData";

  std::vector<AmbientSourceSFX> sourceSFXList;

  const std::vector<AmbientSourceSFX>& SourceSFXList() const { return sourceSFXList; }
  // The clip of the first row, in list order, for `id`; null when no row names it.
  const AudioClipId* Clip(AmbientSFX id) const {
    for (const AmbientSourceSFX& row : sourceSFXList)
      if (row.source == id) return &row.clip;
    return nullptr;
  }
};
TW_RECORD(AmbientSoundsData, sourceSFXList)

}  // namespace tw
