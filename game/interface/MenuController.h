#pragma once
#include "platform/core/Component.h"

namespace tw {

// On a menu panel: the panel counts as an open menu from its enabling to its disabling. A panel
// enabled before the menu manager woke is counted at its first frame instead.
class MenuController : public Component {
 public:
  bool WasHandled() const { return _wasHandled; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool _wasHandled = false;
};

}  // namespace tw
