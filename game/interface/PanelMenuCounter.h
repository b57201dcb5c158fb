#pragma once
#include "platform/core/Component.h"

namespace tw {

// Counts its panel (the shop window, the information card) as an open menu with the menu manager
// from the moment it is shown until it is hidden. A panel shown before the manager existed is
// counted at its first frame; a panel never counted is never uncounted.
class PanelMenuCounter : public Component {
 public:
  bool Counted() const { return counted_; }

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Count();
  bool counted_ = false;
};

}  // namespace tw
