#pragma once
#include "core/BaseCondition.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticValue.h"

namespace tw {

class GameObject;

// A condition that watches one of the lifeguard's own systems. The lifeguard (tagged "Player")
// is found once and shared by every such condition.
class PlayerSystemConditionBase : public BaseCondition {
 public:
  static inline StaticValue<Ref<GameObject>> _player;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void ResolveSystem() = 0;
  virtual void Subscribe() = 0;
  virtual void UnSubscribe() = 0;
};

}  // namespace tw
