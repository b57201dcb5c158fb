#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class BuildingController;
class GameObject;

// The pier: a building site with an upgrade area on it that the building tutorial switches off
// and on.
class BuildingControllerPier : public Component {
 public:
  Ref<BuildingController> buildingController;
  Ref<GameObject> upgradeArea;

  BuildingController* GetBuildingController() const { return buildingController.Get(); }
  void DisableUpgradeArea();
  void EnableUpgradeArea();
};

}  // namespace tw
