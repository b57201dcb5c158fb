#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

namespace tw {
class DrownedAgent;
class NPCController;
}  // namespace tw

namespace tw {

// A drowned swimmer left lying on the beach: when nobody has started to bring it back within
// `_timer` seconds of its landing, it gets the drowned indicator; starting the reanimation removes
// it. Sits on each holiday-maker.
//
// The wait is a countdown in Update rather than a started sequence, so a landing allocates nothing.
class DorwnedNpcIdleIndicatorResolver : public Component {
 public:
  ObjectTemplate drownedNPCDirectionIndicatorPrefab;
  float _timer = 20;

  // Whether the wait for the indicator is running.
  bool IsWaiting() const { return waiting_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnLandedOnBeach();
  void OnReanimationStarted();

  Ref<DrownedAgent> drownedAgent_;
  Ref<NPCController> npc_;
  bool waiting_ = false;
  float remaining_ = 0;
  Subscription landed_;
  Subscription reanimation_;
};

}  // namespace tw
