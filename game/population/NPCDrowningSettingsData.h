#pragma once
#include <string_view>
#include <vector>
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

  // The same as the beach opens up, by the index of the last zone open (past the end of a table,
  // its last entry), so a new beach starts gently and the pressure grows with progress. An empty
  // table, or an entry that is not a positive number, gives the single value above.
  float DrowningIntervals(int openZone) const { return ByZone(drowningIntervalsByZone, openZone, drowningIntervals); }
  float NewDrowningNPCIntervals(int openZone) const {
    return ByZone(newDrowningNPCIntervalsByZone, openZone, newDrowningNPCIntervals);
  }
  // How many more swimmers than the lifeguard carries may be in trouble at once, by the last zone
  // open: 1 with an empty table; held to 0..kMaxTroubleAboveCapacity.
  int TroubleAboveCapacity(int openZone) const;
  static constexpr int kMaxTroubleAboveCapacity = 10;
  // The stored population ("PrespawnedNPCAmount") grows with every swimmer made; at most this
  // many are kept and made at start, so the beach never fills up over many sessions.
  int MaxPrespawnedNPCAmount() const { return maxPrespawnedNPCAmount; }
  void SetMaxPrespawnedNPCAmount(int amount) { maxPrespawnedNPCAmount = amount; }

  TW_RECORD_MEMBERS(NPCDrowningSettingsData, drowningIntervals, newDrowningNPCIntervals, maxPrespawnedNPCAmount,
                    drowningIntervalsByZone, newDrowningNPCIntervalsByZone, troubleAboveCapacityByZone)

  std::vector<float> drowningIntervalsByZone;
  std::vector<float> newDrowningNPCIntervalsByZone;
  std::vector<int> troubleAboveCapacityByZone;

 private:
  static float ByZone(const std::vector<float>& table, int openZone, float fallback);

  float drowningIntervals = 10;
  float newDrowningNPCIntervals = 30;
  int maxPrespawnedNPCAmount = 30;
};

}  // namespace tw
