#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;

// A click on the button on this object switches `objectToActivate` on (a panel opening).
class ButtonSetObjectActive : public Component {
 public:
  Ref<GameObject> objectToActivate;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription click_;
};

}  // namespace tw
