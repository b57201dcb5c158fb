#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;

// Scenery: a seagull circling the controller's position.
class SeagullController : public Component {
 public:
  float radius = 0;
  float rotateSpeed = 0;  // degrees per second
  ObjectTemplate seagullModel;

  GameObject* Seagull() const { return seagull_.Get(); }

  void Awake() override;
  void Update() override;

 private:
  Ref<GameObject> seagull_;
};

}  // namespace tw
