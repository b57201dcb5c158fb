/*
 * Switches the pier's upgrade area on and off by activating its object; with no area assigned,
 * both calls do nothing.
 */
#include "buildings/BuildingControllerPier.h"

#include "buildings/BuildingController.h"
#include "platform/core/GameObject.h"

namespace tw {

void BuildingControllerPier::DisableUpgradeArea() {
  if (GameObject* area = upgradeArea.Get()) area->SetActive(false);
}

void BuildingControllerPier::EnableUpgradeArea() {
  if (GameObject* area = upgradeArea.Get()) area->SetActive(true);
}

}  // namespace tw
