#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw {

// "total_money": the sum of all money ever added to the wallet. It listens while enabled (its
// object outlives scene loads, and a load empties every game-wide event's listeners).
class MoneyStatisticsHandler : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MoneyAdded(int amount);
  Subscription added_;
};

}  // namespace tw
