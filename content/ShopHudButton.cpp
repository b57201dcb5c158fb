#include "content/ShopHudButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/ShopUI.h"

namespace tw::content {

void ShopHudButton::OnEnable() {
  if (Button* b = gameObject().GetComponent<Button>())
    clicked_ = b->onClick.Subscribe([] {
      if (ShopUI* shop = ShopUI::Instance(); shop && !shop->IsShown()) shop->ShowShop();
    });
}

void ShopHudButton::OnDisable() { clicked_.Reset(); }

}  // namespace tw::content
