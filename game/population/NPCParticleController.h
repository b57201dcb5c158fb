#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "population/NPCState.h"

namespace tw {

class GameObject;
class NPCController;

// Splashes around a drowning swimmer, gone when it stops drowning or is taken.
class NPCParticleController : public Component {
 public:
  Ref<NPCController> controller;           // designer-set
  std::vector<Ref<GameObject>> particles;  // designer-set
  Ref<Component> drownedAgent;             // designer-set; the drowned agent of the same NPC

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAll(bool show);

  Subscription stateChanged_;
  Subscription pickedUp_;
};

}  // namespace tw
