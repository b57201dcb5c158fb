#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class BuildingGlobalController;
class GameObject;
class Transform;

// Decides where the money arrow points: the nearest building of the open zones whose income coin
// waits to be collected, re-checked every `checkDelay` seconds and whenever an income coin drops
// or is picked up. Silent until the main tutorial has ended. The arrow belongs to the direction
// indicators.
class NearestMoneyRouteManager : public Component {
 public:
  static inline StaticEvent<Transform*> OnNeedShowRoute;
  static inline StaticEvent<> OnNeedHideRoute;

  Ref<BuildingGlobalController> buildGlobalController;
  // The lifeguard (its transform is what counts).
  Ref<GameObject> playerTrans;
  float checkDelay = 2;
  bool canShowRoute = false;
  float timerDelay = 0;

  void CheckRoute();
  // The same, for callers that pass a sum and a reason.
  void CheckRoute(int, std::string_view) { CheckRoute(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void HashState(StateHash& hash) const override;

 private:
  void TutorialEnd();
  Subscriptions subscriptions_;
};

}  // namespace tw
