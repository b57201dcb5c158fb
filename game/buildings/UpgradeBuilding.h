#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticValue.h"

namespace tw {

class Transform;

// The shop's standing place: standing still in its interaction space for DelayMoneyJob seconds
// opens the shop; leaving hides it again.
class UpgradeBuilding : public Component {
 public:
  // The transform of the last created standing place (a route target for the tutorial).
  static inline StaticValue<Transform*> trans{nullptr};
  static inline StaticEvent<> OnUpgradeBuildingActivated;
  // Declared for listeners; nothing raises it.
  static inline StaticEvent<> OnUpgradeBuildingDeactivated;
  // The shop's ShowShop and HideShop: the shop listens to these two.
  static inline StaticEvent<> OnShowShop;
  static inline StaticEvent<> OnHideShop;

  // The object with the PlayerInteractionSpace that drives the visits; this one when unset.
  Ref<GameObject> interactionSpace;
  float localTimer = 0;
  float delay = 0;
  bool wasActivated = false;

  void OnInteractionStart();
  void OnInteracting();
  void OnInteractionEnd();

  void Awake() override;
  void OnDestroy() override;

 private:
  Subscriptions spaceEvents_;
};

}  // namespace tw
