#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw::content {

// The HUD's shop button: opens the shop on its hero tab.
class ShopHudButton : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription clicked_;
};

}  // namespace tw::content
