#pragma once
#include "core/PersistentKeys.h"
#include "interface/ToggleButtonBase.h"
#include "platform/core/Event.h"

namespace tw {

// Turns the first-time hints on and off ("HintsOff": 1 off; absent or any other value reads as
// on). The two pictures show which it is.
class HintsButton : public ToggleButtonBase {
 public:
  static constexpr const char* kKey = PersistentKeys::HintsOff;
  // Raised after each flip, so the hints need not read the switch every frame.
  static inline StaticEvent<> HintsStateUpdated;

  static bool AreHintsOn();

 protected:
  bool IsOn() const override { return AreHintsOn(); }
  void Flip() override;
};

}  // namespace tw
