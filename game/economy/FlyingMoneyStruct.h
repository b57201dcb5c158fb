#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {

// One decorative spending coin and the flight it is on.
struct FlyingMoneyStruct {
  explicit FlyingMoneyStruct(GameObject& obj) : gameObj(&obj) {}

  Ref<GameObject> gameObj;
  Vec3 startPos{};
  Vec3 endPos{};
  float jobTimer = 0;
};

}  // namespace tw
