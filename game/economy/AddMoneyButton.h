#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw {

// Development: a click on the button on this object adds `moneyToAdd` to the wallet.
class AddMoneyButton : public Component {
 public:
  static constexpr const char* kReason = "cheat";
  int moneyToAdd = 0;

  void OnEnable() override;
  // Takes every code listener off the button, as the button is this component's alone.
  void OnDisable() override;

 private:
  Subscription click_;
};

}  // namespace tw
