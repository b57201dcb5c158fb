#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;
class SharkController;

// The attack effects of a free shark: on while it holds a swimmer, off otherwise.
class SharkParticleController : public Component {
 public:
  Ref<SharkController> sharkController;  // found on the same object when not set
  std::vector<Ref<GameObject>> particles;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetParticles(bool active);
  Subscription stateChanged_;
};

}  // namespace tw
