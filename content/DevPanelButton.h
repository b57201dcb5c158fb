#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {
class Button;
}

namespace tw::content {

// One button of the window's development panel: buys an upgrade or casts a booster. A buy the
// wallet cannot pay is topped up first, so every effect can be seen without playing for it.
class DevPanelButton : public Component {
 public:
  static constexpr const char* kGrantReason = "dev_panel";

  std::string command;  // a DevBuy or DevCast name
  bool cast = false;
  Ref<Button> button;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Click();
  Subscription clicked_;
};

}  // namespace tw::content
