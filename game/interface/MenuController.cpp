/*
 * Reports its panel's opening and closing to the menu manager, with a flag pairing the two:
 * OnEnable reports first, Start steps in only if that found no manager.
 */
#include "interface/MenuController.h"

#include "interface/MenuManager.h"

namespace tw {

void MenuController::OnEnable() {
  if (MenuManager* menus = MenuManager::Instance()) {
    menus->OnMenuOpened();
    _wasHandled = true;
  }
}

void MenuController::Start() {
  if (!_wasHandled) {
    if (MenuManager* menus = MenuManager::Instance()) menus->OnMenuOpened();
  }
  _wasHandled = true;
}

void MenuController::OnDisable() {
  if (!_wasHandled) return;
  if (MenuManager* menus = MenuManager::Instance()) menus->OnMenuClosed();
  _wasHandled = false;
}

}  // namespace tw
