#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class BuildingGlobalController;
class GameObject;
class Transform;

// Decides where the building arrow points: the nearest unbuilt site of the current zone whose
// remaining price the wallet covers, re-checked every `checkDelay` seconds, whenever money comes
// in and when the lifeguard leaves a site. Silent until the main tutorial has ended; no arrow
// while the lifeguard stands in a site. The arrow itself belongs to the direction indicators.
class NearestAviableBuildingRouteManager
    : public Component,
      public SceneInstance<NearestAviableBuildingRouteManager, InstancePolicy::FirstWins> {
 public:
  static inline StaticEvent<Transform*> OnNeedShowRoute;
  static inline StaticEvent<> OnNeedHideRoute;

  // The lifeguard (its transform is what counts).
  Ref<GameObject> playerTrans;
  Ref<BuildingGlobalController> buildGlobalController;
  float checkDelay = 2;
  bool canShowRoute = false;
  bool isInteracting = false;
  float timerDelay = 0;

  // Called by every building site at the start and the end of a visit.
  void StartInteracting();
  void EndInteracting();
  // The same as EndInteracting, for a caller that names the site; nothing calls it.
  void EndInteracting(Transform* building);
  void HideRoute();
  void CheckRoute();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void HashState(StateHash& hash) const override;

 private:
  void TutorialEnd();
  Subscriptions subscriptions_;
};

}  // namespace tw
