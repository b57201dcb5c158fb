#pragma once
#include "core/PersistentKeys.h"
#include "interface/ToggleButtonBase.h"
#include "platform/core/Event.h"

namespace tw {

// Turns sound effects on and off ("SoundState": 1 on, 0 off; absent or any value but 0 reads
// as on). The two pictures show which it is.
class SoundButton : public ToggleButtonBase {
 public:
  static constexpr const char* kKey = PersistentKeys::SoundState;
  static inline StaticEvent<> SoundStateUpdated;

  static bool isSoundOn();

 protected:
  bool IsOn() const override { return isSoundOn(); }
  void Flip() override;
};

}  // namespace tw
