#pragma once
#include "core/PersistentKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class GameObject;

// The booster tutorial: the first time the player spends a booster's last charge, the route
// leads to the upgrade station, and using it opens the shop on its booster tab. Once per
// installation.
class TutorialBoosterManager : public Component,
                               public SceneInstance<TutorialBoosterManager, InstancePolicy::LatestWins> {
 public:
  static constexpr const char* boosterTutorPrefName = PersistentKeys::WasBoosterTutorialAlreadyShowed;

  Ref<GameObject> upgradeBuilding;

  void StartTutorial();
  // Waiting for the player to use the station.
  bool IsRunning() const { return stationUsed_.Active(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StationUsed();

  Subscription lastCharge_;
  Subscription stationUsed_;
};

}  // namespace tw
