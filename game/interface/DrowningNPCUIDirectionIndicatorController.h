#pragma once
#include "interface/UIDirectionIndicatorControllerBase.h"

namespace tw {
class NPCController;
}

namespace tw {

// The indicator of a swimmer in danger; its fill shows how far the danger has gone: the shark's
// timer while a shark holds it, else the drowning time (0 at the start, 1 when time is up).
class DrowningNPCUIDirectionIndicatorController : public UIDirectionIndicatorControllerBase {
 public:
  Ref<NPCController> targetNPC;
  NPCController* TargetNPC() const { return targetNPC.Get(); }

  float GetFillAmount() const override;
  void SetTarget(GameObject* newTarget) override;
};

}  // namespace tw
