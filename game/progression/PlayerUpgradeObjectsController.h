#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "progression/UpgradeVisibleObject.h"

namespace tw {

class AgentInWaterController;
class GameObject;

// Dresses the lifeguard by hero level: every piece from its level on, in its land or swimming
// form by where the lifeguard is; the sunglasses until the mask comes.
class PlayerUpgradeObjectsController : public Component {
 public:
  std::vector<UpgradeVisibleObject> upgradesList;
  Ref<AgentInWaterController> waterAgent;
  Ref<GameObject> sunglasses;

  int PlayerUpgradesLevel() const { return playerUpgradesLevel; }
  void SetVisible(int playerLevel);

  void Start() override;
  void OnDestroy() override;
  void HashState(StateHash& hash) const override;

 private:
  bool InWater() const;

  int playerUpgradesLevel = 0;
  Subscription upgraded_;
  Subscription waterChanged_;
};

}  // namespace tw
