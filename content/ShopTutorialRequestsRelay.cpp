/*
 * Listens for three tutorial requests while enabled and forwards each to the shop. The shop is
 * looked up when a request arrives, so a request does nothing if there is none.
 */
#include "content/ShopTutorialRequestsRelay.h"

#include "progression/ShopUI.h"
#include "tutorial/TutorialShopRequests.h"

namespace tw::content {

void ShopTutorialRequestsRelay::OnEnable() {
  requests_ += TutorialShopRequests::ShowShop.Subscribe([] {
    if (ShopUI* shop = ShopUI::Instance()) shop->ShowShop();
  });
  requests_ += TutorialShopRequests::HideShop.Subscribe([] {
    if (ShopUI* shop = ShopUI::Instance()) shop->HideShop();
  });
  requests_ += TutorialShopRequests::ActivateBoosterTab.Subscribe([] {
    if (ShopUI* shop = ShopUI::Instance()) shop->ActivateBoosterTab();
  });
}

void ShopTutorialRequestsRelay::OnDisable() { requests_.Clear(); }

}  // namespace tw::content
