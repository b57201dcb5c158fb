#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class BuildingController;
class BuildingGlobalController;
class GameObject;

// The fence at the end of a zone, on a site of kind Fence: locked (a padlock) until every site of
// its zone is done, then unlocked (its price and a swirl); the sites behind it are shown only
// once it may be bought. Completing it opens the next zone (the site does that).
class FenceBuildingComponent : public Component {
 public:
  Ref<BuildingGlobalController> buildingGlobalController;
  Ref<BuildingController> buildingController;
  // 1, 2 or 3.
  int fenceID = 1;
  Ref<GameObject> lockedObj;
  Ref<GameObject> priceObj;
  Ref<GameObject> particle;
  Ref<GameObject> gipnozSprite;

  int FenceID() const { return fenceID; }
  bool AviableToBuildFence() const;
  bool IsLockedLook() const { return lockedLook_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildingsChanged();
  void SetImage(bool isLocked);

  Subscription changed_;
  bool lockedLook_ = true;
};

}  // namespace tw
