#pragma once
#include <vector>

#include "economy/FlyingMoneyStruct.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/math/Vec.h"

namespace tw {

// Shows money leaving the lifeguard: each payment step sends one decorative coin in a straight,
// spinning line to the site. The coins carry no value; the wallet was charged already.
class MoneyFlyingSystemWhenSpending : public Component,
                                      public SceneInstance<MoneyFlyingSystemWhenSpending, InstancePolicy::FirstWins> {
 public:
  ObjectTemplate moneyModel;
  int prespawnAmount = 50;
  float flyingTime = 0.8f;
  float anglePerSec = 90.0f;
  std::vector<FlyingMoneyStruct> moneyList;
  Ref<GameObject> simpleFlyingMoneyParent;

  // Sends the first free coin from `startPos` to `endPos`; logs an error when all are flying.
  void InitiateSingleMoneyFlying(Vec3 startPos, Vec3 endPos);

  void Awake() override;
  void Update() override;
};

}  // namespace tw
