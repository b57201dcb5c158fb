#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneInstance.h"

namespace tw {

// Counts the menu panels open right now, so whatever hides or waits while a menu covers the play
// field (the menu condition, the daily reward) can ask or listen. Panels report through their
// MenuController.
class MenuManager : public Component, public SceneInstance<MenuManager, InstancePolicy::LatestWins> {
 public:
  static constexpr const char* kNegativeCountError = "[MenuManager] Opened menu counter is less than zero.";

  Event<> MenuOpened;
  Event<> MenuClosed;

  bool HasOpenedMenu() const { return _openedMenusCount > 0; }
  int OpenMenuCount() const { return _openedMenusCount; }
  void OnMenuOpened();
  // A close with no menu open logs an error and leaves the count at 0; MenuClosed is raised
  // either way.
  void OnMenuClosed();

 private:
  int _openedMenusCount = 0;
};

}  // namespace tw
