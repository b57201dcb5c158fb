#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class BuildingController;
class SharkTrapController;

// A stretch of water where sharks hunt. Building its shark trap retires it: the area raises its
// event once and counts as protected from then on.
//
// The area listens to the building site that holds its trap; a site already built when the beach
// starts (a saved game) leaves the area inactive from the first frame.
class SharkAttackArea : public Component {
 public:
  float radius = 10;
  Ref<BuildingController> building;
  Ref<SharkTrapController> sharkTrapController;
  bool isTrapBuilded = false;

  Event<> OnSharkTrapBuildingBuildedInThisArea;

  float Radius() const { return radius; }
  BuildingController* Building() const { return building.Get(); }
  SharkTrapController* GetSharkTrapController() const { return sharkTrapController.Get(); }

  // The site's building-built handler: raises the event once.
  void MarkTrapBuilded();

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Subscription built_;
};

}  // namespace tw
