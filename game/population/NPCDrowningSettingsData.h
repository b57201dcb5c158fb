#pragma once
#include "platform/storage/JsonRecord.h"

namespace tw {

// The population manager's two scheduler intervals.
class NPCDrowningSettingsData {
 public:
  NPCDrowningSettingsData() = default;
  NPCDrowningSettingsData(float drowningIntervals_, float newDrowningNPCIntervals_)
      : drowningIntervals(drowningIntervals_), newDrowningNPCIntervals(newDrowningNPCIntervals_) {}

  // Seconds between two drownings of idle swimmers.
  float DrowningIntervals() const { return drowningIntervals; }
  // Seconds between two new drowning swimmers (or shark targets).
  float NewDrowningNPCIntervals() const { return newDrowningNPCIntervals; }

  TW_RECORD_MEMBERS(NPCDrowningSettingsData, drowningIntervals, newDrowningNPCIntervals)

 private:
  float drowningIntervals = 10;
  float newDrowningNPCIntervals = 30;
};

}  // namespace tw
