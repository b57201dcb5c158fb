#include "interface/MenuManager.h"

#include "platform/diagnostics/Log.h"

namespace tw {

void MenuManager::OnMenuOpened() {
  ++openMenus_;
  MenuOpened.Raise();
}

void MenuManager::OnMenuClosed() {
  if (openMenus_ <= 0) {
    LogWarning("MenuManager: a menu closed while none was open");
    return;
  }
  --openMenus_;
  MenuClosed.Raise();
}

}  // namespace tw
