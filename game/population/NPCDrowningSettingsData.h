#pragma once
#include <string_view>
#include "platform/storage/JsonRecord.h"

namespace tw {

// The population manager's two scheduler intervals and the most holiday-makers it keeps.
class NPCDrowningSettingsData {
 public:
  static constexpr std::string_view kAssetKind = "NPCDrowningSettingsData";
  NPCDrowningSettingsData() = default;
  NPCDrowningSettingsData(float drowningIntervals_, float newDrowningNPCIntervals_)
      : drowningIntervals(drowningIntervals_), newDrowningNPCIntervals(newDrowningNPCIntervals_) {}

  // Seconds between two drownings of idle swimmers.
  float DrowningIntervals() const { return drowningIntervals; }
  // Seconds between two new drowning swimmers (or shark targets).
  float NewDrowningNPCIntervals() const { return newDrowningNPCIntervals; }
  // The stored population ("PrespawnedNPCAmount") grows with every swimmer made; at most this
  // many are kept and made at start, so the beach never fills up over many sessions.
  int MaxPrespawnedNPCAmount() const { return maxPrespawnedNPCAmount; }
  void SetMaxPrespawnedNPCAmount(int amount) { maxPrespawnedNPCAmount = amount; }

  TW_RECORD_MEMBERS(NPCDrowningSettingsData, drowningIntervals, newDrowningNPCIntervals, maxPrespawnedNPCAmount)

 private:
  float drowningIntervals = 10;
  float newDrowningNPCIntervals = 30;
  int maxPrespawnedNPCAmount = 30;
};

}  // namespace tw
