#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {
class GameObject;
}

namespace tw::content {

// Until the shop window exists, the hero page's tutorial layer stands on a card of its own: it
// closes when the player leaves the upgrade station or presses the tutorial button, as the shop
// would close around it.
class ShopTutorialStandIn : public Component {
 public:
  Ref<GameObject> card;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Close();
  Subscriptions events_;
};

}  // namespace tw::content
