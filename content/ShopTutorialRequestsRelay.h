#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw::content {

// Carries the tutorials' requests (TutorialShopRequests) to the shop window: show it, hide it,
// or open it on its booster tab.
class ShopTutorialRequestsRelay : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscriptions requests_;
};

}  // namespace tw::content
