#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw {

// A click on the button on this object spends `moneyToSpend`, all or nothing (the main
// tutorial's upgrade step).
class SpendMoneyOnClick : public Component {
 public:
  static constexpr const char* kReason = "Tutorial_hero_upgrade";
  int moneyToSpend = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription click_;
};

}  // namespace tw
