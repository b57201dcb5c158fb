#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneInstance.h"

namespace tw {

// Counts the menus open right now. Menus report their opening and closing here; whatever hides
// or pauses while a menu is up listens to the two events.
class MenuManager : public Component, public SceneInstance<MenuManager, InstancePolicy::FirstWins> {
 public:
  Event<> MenuOpened;
  Event<> MenuClosed;

  int OpenMenuCount() const { return openMenus_; }
  void OnMenuOpened();
  // A close with no menu open is ignored: the count never goes below zero.
  void OnMenuClosed();

 private:
  int openMenus_ = 0;
};

}  // namespace tw
