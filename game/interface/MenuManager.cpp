/*
 * Keeps the count of open menus and changes it before raising each event, so listeners see the new
 * value.
 */
#include "interface/MenuManager.h"

#include "platform/diagnostics/Log.h"

namespace tw {

void MenuManager::OnMenuOpened() {
  ++_openedMenusCount;
  MenuOpened.Raise();
}

void MenuManager::OnMenuClosed() {
  --_openedMenusCount;
  if (_openedMenusCount < 0) {
    LogError(kNegativeCountError);
    _openedMenusCount = 0;
  }
  MenuClosed.Raise();
}

}  // namespace tw
