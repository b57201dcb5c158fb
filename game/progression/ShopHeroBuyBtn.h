#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw {

// A button that grants a hero level without payment (for a reward the scene decides on).
class ShopHeroBuyBtn : public Component {
 public:
  int levelUpgrade = 0;
  int newCapacity = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  Subscription click_;
};

}  // namespace tw
