#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/math/Vec.h"

namespace tw {

class Collider;
class GameObject;
class MoneyFlyingComponent;
class Transform;

// Sits on the lifeguard: every physics step it sends the coins inside its pickup sphere flying
// to `targetTrans`.
class MoneyPlayerCollecter : public Component, public SceneInstance<MoneyPlayerCollecter, InstancePolicy::FirstWins> {
 public:
  // Raised for every coin the pickup test hands to the flight, once per step it is found.
  static inline StaticEvent<MoneyFlyingComponent*> OnPlayerCollectedMoney;

  float sphereCastRadius = 1.5f;
  // The point coins fly to; this object itself when unset.
  Ref<GameObject> targetTrans;

  Transform* Trans() const;
  Vec3 Position() const;

  void Awake() override;
  void FixedUpdate() override;

 private:
  int moneyMask_ = 0;
  std::vector<Collider*> overlaps_;
};

}  // namespace tw
