#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;

// A click on the button on this object switches `objectToDisable` off. When this component is
// disabled it takes every listener code attached to the button's click with it, not only its
// own: whatever should work again after a re-enable must attach itself when enabled. Listeners
// that are part of the scene's wiring stay.
class ButtonSetObjectDisable : public Component {
 public:
  Ref<GameObject> objectToDisable;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription click_;
};

}  // namespace tw
