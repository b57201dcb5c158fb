#pragma once
#include "core/PersistentKeys.h"
#include "interface/ToggleButtonBase.h"

namespace tw {

// Turns the first-time hints on and off ("HintsOff": 1 off; absent or any other value reads as
// on). The two pictures show which it is.
class HintsButton : public ToggleButtonBase {
 public:
  static constexpr const char* kKey = PersistentKeys::HintsOff;

  static bool AreHintsOn();

 protected:
  bool IsOn() const override { return AreHintsOn(); }
  void Flip() override;
};

}  // namespace tw
