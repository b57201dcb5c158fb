/*
 * Recomputes its answer from the menu manager's count on every open and close event, and once at
 * the first frame for menus already open.
 */
#include "interface/MenuOpenedCondition.h"

#include "interface/MenuManager.h"

namespace tw {

void MenuOpenedCondition::Start() {
  if (MenuManager* menus = MenuManager::Instance()) {
    subscriptions_ += menus->MenuOpened.Subscribe([this] { Refresh(); });
    subscriptions_ += menus->MenuClosed.Subscribe([this] { Refresh(); });
  }
  Refresh();
}

// Subscriptions let go by themselves when the menu manager is already gone.
void MenuOpenedCondition::OnDestroy() { subscriptions_.Clear(); }

void MenuOpenedCondition::Refresh() {
  const MenuManager* menus = MenuManager::Instance();
  SetIsReached(menus && menus->OpenMenuCount() > 0);
}

void MenuOpenedCondition::SetIsReached(bool value) {
  // With two panels open, closing one leaves the count at 1, so nothing is raised.
  if (value == _isReached) return;
  _isReached = value;
  RaiseConditionChanged();
}

}  // namespace tw
