#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClipId.h"
#include "platform/storage/JsonRecord.h"

namespace tw {

// The cues heard everywhere, whatever the lifeguard's position.
enum class GlobalSFX : int32_t {
  None = 0,
  ButtonPop = 1,
  PickingUpMoney = 2,
  MoneyTransfer = 3,
  Building = 4,  // no event plays it
  PickingUpDrowning = 5,
  ThrowingOutDrowning = 6,
  ReanimatingDrowning = 7,
  SharkAttackAlert = 8,
  DrowningAlarm = 9,
  BoosterPowerUp = 10,
  BoosterSpeedUp = 11,
  BoosterLifebuoy = 12,
  SharkNPCSaved = 13,
};
TW_ENUM_RANGE(GlobalSFX, GlobalSFX::None, GlobalSFX::SharkNPCSaved)

// One row of the table: a sound id and the clip it plays.
struct GlobalSourceSFX {
  GlobalSFX source = GlobalSFX::None;
  AudioClipId clip;
};
TW_RECORD(GlobalSourceSFX, source, clip)

// The global one-shot cues (the settings asset "GlobalSoundsData").
class GlobalSoundsData {
 public:
  static constexpr const char* kResourceName = "GlobalSoundsData";
  static constexpr std::string_view kAssetKind = "GlobalSoundsData";

  std::vector<GlobalSourceSFX> sourceSFXList;

  const std::vector<GlobalSourceSFX>& SourceSFXList() const { return sourceSFXList; }
  // The clip of the first row, in list order, for `id`; null when no row names it.
  const AudioClipId* Clip(GlobalSFX id) const {
    for (const GlobalSourceSFX& row : sourceSFXList)
      if (row.source == id) return &row.clip;
    return nullptr;
  }
};
TW_RECORD(GlobalSoundsData, sourceSFXList)

}  // namespace tw
