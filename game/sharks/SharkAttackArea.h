#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class SharkTrapController;

// A stretch of water where sharks hunt. Building its shark trap retires it: the area raises its
// event once and counts as protected from then on.
//
// The building site that holds the trap reports its completion through `MarkTrapBuilded`; a
// site already built when the beach starts sets `isTrapBuilded` before the first frame.
class SharkAttackArea : public Component {
 public:
  float radius = 10;
  Ref<SharkTrapController> sharkTrapController;
  bool isTrapBuilded = false;

  Event<> OnSharkTrapBuildingBuildedInThisArea;

  float Radius() const { return radius; }
  SharkTrapController* GetSharkTrapController() const { return sharkTrapController.Get(); }

  // The site's building-built handler: raises the event once.
  void MarkTrapBuilded();
};

}  // namespace tw
