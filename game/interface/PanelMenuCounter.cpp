/*
 * Pairs one open report with one close report per showing; OnEnable and Start both call Count, and
 * the flag stops the second from counting twice.
 */
#include "interface/PanelMenuCounter.h"

#include "interface/MenuManager.h"

namespace tw {

void PanelMenuCounter::Count() {
  if (counted_) return;
  MenuManager* menus = MenuManager::Instance();
  if (!menus) return;
  menus->OnMenuOpened();
  counted_ = true;
}

void PanelMenuCounter::OnEnable() { Count(); }

void PanelMenuCounter::Start() { Count(); }

void PanelMenuCounter::OnDisable() {
  if (!counted_) return;
  counted_ = false;
  if (MenuManager* menus = MenuManager::Instance()) menus->OnMenuClosed();
}

}  // namespace tw
