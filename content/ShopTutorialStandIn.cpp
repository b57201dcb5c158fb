/*
 * Switches the card off when either of two events arrives while this component is enabled. The
 * button event is subscribed only if the tutorial layer already exists at OnEnable.
 */
#include "content/ShopTutorialStandIn.h"

#include "buildings/UpgradeBuilding.h"
#include "platform/core/GameObject.h"
#include "tutorial/PlayerTutorialUpgradeUI.h"

namespace tw::content {

void ShopTutorialStandIn::OnEnable() {
  events_ += UpgradeBuilding::OnHideShop.Subscribe([this] { Close(); });
  if (PlayerTutorialUpgradeUI* layer = PlayerTutorialUpgradeUI::Instance())
    events_ += layer->OnTutorialButtonPressed.Subscribe([this] { Close(); });
}

void ShopTutorialStandIn::OnDisable() { events_.Clear(); }

void ShopTutorialStandIn::Close() {
  if (GameObject* o = card.Get()) o->SetActive(false);
}

}  // namespace tw::content
